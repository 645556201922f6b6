#pragma once
// Reads the decimal numbers data is full of ("-6.5625", "0.35", "1.5e3") exactly as the C
// library's strtod does, without its general algorithm: a number whose digits make an
// integer of at most 2^53 and whose power of ten is within 1e22 either way is one correctly
// rounded multiplication or division of two doubles that hold them exactly. Anything else
// (more digits, larger exponents, hexadecimal, inf, nan, spaces) is left to strtod, whose
// general reading is several times slower in the browser's build.
//
//   double v = 0.0;
//   const char* end = engine::readShortDecimal(text, v);
//   if (end == nullptr) v = std::strtod(text, &end);
namespace engine {

// The end of the number at `text` with its value in `value`, or nullptr (and `value`
// untouched) when the number is not of that short kind.
const char* readShortDecimal(const char* text, double& value);

}  // namespace engine
