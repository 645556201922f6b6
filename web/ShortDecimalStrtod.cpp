// Every strtod of the browser's programs (the JSON reader's numbers above all: scenes, levels,
// the editor's checks on every change) goes through here first, by the linker's --wrap
// (web/CMakeLists.txt). The browser's C library reads decimals with software long-double
// arithmetic, many times slower than the short reading (engine/scene/ShortDecimal.h), which
// gives the same bits for the numbers it takes.
#include "engine/scene/ShortDecimal.h"

extern "C" double __real_strtod(const char* text, char** end);

extern "C" double __wrap_strtod(const char* text, char** end) {
  double value = 0.0;
  if (const char* after = engine::readShortDecimal(text, value)) {
    if (end != nullptr) *end = const_cast<char*>(after);
    return value;
  }
  return __real_strtod(text, end);
}
