#pragma once
// A number as messages and logs show it: six significant digits, no trailing zeros, the
// exponent only for very large or small values ("2.5", "0.1", "1e+07"), as a stream would
// print it.
#include <string>

namespace engine {

std::string numberText(double value);
inline std::string numberText(float value) { return numberText(static_cast<double>(value)); }

}  // namespace engine
