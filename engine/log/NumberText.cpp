/*
 * Formats with %g, whose longest results, such as "-1.23457e-308", fit the buffer.
 */
#include "engine/log/NumberText.h"

#include <cstdio>

namespace engine {

std::string numberText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace engine
