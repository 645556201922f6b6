#pragma once
// The C library's printf formatting, small: what the browser's program formats through
// snprintf and fprintf (its own messages, the JSON library's and the C++ library's) without
// the C library's general formatter, whose exact decimal expansion of floating point brings
// software long-double arithmetic along. The browser's build sends those calls here by the
// linker's --wrap (web/SmallPrintf.cpp).
//
//   char text[32];
//   PrintfFormat::format(text, sizeof text, "U+%04X at %.3g", args);  // a va_list
//
// Takes the flags (- + space # 0), the width and precision (also as *), the lengths
// (hh h l ll j z t L) and the conversions d i u o x X c s p % e E f F g G a A (a and A as
// e and E). Integers and strings come out as the C library writes them. Floating point is
// rounded to the digits asked for from a correctly rounded product by a power of ten (the
// part it rounded away deciding a tie), to nearest, ties to even: the C library's digits
// for the numbers a game writes ("%g", "%.9g", "%.4f"), but at most 17 significant ones
// (further ones are zeros), the 16th and 17th within a rounding error, and beyond 1e22 the
// power of ten applied in steps. Long doubles are read as doubles.
#include <cstdarg>
#include <cstddef>

namespace engine {

class PrintfFormat {
public:
  // Writes at most size - 1 characters and a terminating zero (nothing when size is 0);
  // returns the length the whole text has, as snprintf does.
  static int format(char* out, std::size_t size, const char* format, std::va_list args);
};

}  // namespace engine
