// Every printf-style call of the browser's programs (their own messages, the JSON library's,
// the C++ library's number texts) is sent here by the linker's --wrap (web/CMakeLists.txt):
// engine/log/PrintfFormat.h formats it, and the C library's general formatter, with the
// software long-double arithmetic its exact decimal expansion needs, stays out of the
// download.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/log/PrintfFormat.h"

namespace {

int writeFormatted(std::FILE* stream, const char* format, std::va_list args) {
  char text[512];
  std::va_list again;
  va_copy(again, args);
  const int length = engine::PrintfFormat::format(text, sizeof text, format, args);
  if (length < 0) {
    va_end(again);
    return length;
  }
  const char* whole = text;
  char* longer = nullptr;
  if (static_cast<std::size_t>(length) >= sizeof text) {
    longer = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (longer != nullptr) engine::PrintfFormat::format(longer, static_cast<std::size_t>(length) + 1, format, again);
    whole = longer != nullptr ? longer : text;
  }
  va_end(again);
  const std::size_t shown = longer != nullptr ? static_cast<std::size_t>(length) : std::min(static_cast<std::size_t>(length), sizeof text - 1);
  const std::size_t written = std::fwrite(whole, 1, shown, stream);
  std::free(longer);
  return written == shown ? length : -1;
}

}  // namespace

extern "C" {

int __wrap_vsnprintf(char* out, std::size_t size, const char* format, std::va_list args) {
  return engine::PrintfFormat::format(out, size, format, args);
}

int __wrap_snprintf(char* out, std::size_t size, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = engine::PrintfFormat::format(out, size, format, args);
  va_end(args);
  return length;
}

int __wrap_vfprintf(std::FILE* stream, const char* format, std::va_list args) { return writeFormatted(stream, format, args); }

int __wrap_fprintf(std::FILE* stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = writeFormatted(stream, format, args);
  va_end(args);
  return length;
}

// The C library's names for the same calls when the compiler sees no floating point in the
// format.
int __wrap_fiprintf(std::FILE* stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = writeFormatted(stream, format, args);
  va_end(args);
  return length;
}

int __wrap_printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = writeFormatted(stdout, format, args);
  va_end(args);
  return length;
}

int __wrap_iprintf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = writeFormatted(stdout, format, args);
  va_end(args);
  return length;
}

}  // extern "C"
