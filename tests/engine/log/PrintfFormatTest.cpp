// The small formatter against the C library's own, format for format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/log/PrintfFormat.h"

namespace engine {
namespace {

// Checked formats for the calls written out; the table below passes its formats as data.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

__attribute__((format(printf, 1, 2))) std::string ours(const char* format, ...) {
  char text[512];
  std::va_list args;
  va_start(args, format);
  PrintfFormat::format(text, sizeof text, format, args);
  va_end(args);
  return text;
}

__attribute__((format(printf, 1, 2))) std::string theirs(const char* format, ...) {
  char text[512];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

#define EXPECT_AS_THE_C_LIBRARY(...) EXPECT_EQ(ours(__VA_ARGS__), theirs(__VA_ARGS__)) << #__VA_ARGS__

TEST(PrintfFormat, IntegersAndTextComeOutAsTheCLibraryWritesThem) {
  EXPECT_AS_THE_C_LIBRARY("plain text, 100%% sure");
  EXPECT_AS_THE_C_LIBRARY("U+%04X <U+%.4X> \\u%04x %08x", 0xE9U, 0x1FU, 0x7U, 0xDEADBEEFU);
  EXPECT_AS_THE_C_LIBRARY("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", 2026, 12, 24, 7, 5, 9, 42);
  EXPECT_AS_THE_C_LIBRARY("%s%03lld|%lld|%lli", "-", 7LL, std::numeric_limits<long long>::min(), 0LL);
  EXPECT_AS_THE_C_LIBRARY("%d %i %+d % d %5d|%-5d|%05d|%.3d|%.0d|%+.0d", -42, 0, 7, 7, -3, -3, -3, 5, 0, 0);
  EXPECT_AS_THE_C_LIBRARY("%u %o %#o %#o %x %#x %#X %#x %lx %zu %zd %hhd %hu", 4000000000U, 8U, 8U, 0U, 255U, 255U,
                          255U, 0U, 0xFFFFFFFFUL, std::size_t{12345}, std::ptrdiff_t{-12}, 300, 70000);
  EXPECT_AS_THE_C_LIBRARY("%d %d", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_AS_THE_C_LIBRARY("[%*d] [%-*d] [%.*d] [%*s]", 6, 42, 6, 42, 4, 42, -6, "ab");
  EXPECT_AS_THE_C_LIBRARY("[%s] [%8s] [%-8s] [%.2s] [%.*s] [%c%c] [%3c]", "text", "text", "text", "text", 3,
                          "level", 'o', 'k', 'x');
  EXPECT_AS_THE_C_LIBRARY("[%.*s] %s\n", 5, "warn-and-more", "a line");
}

TEST(PrintfFormat, FloatingPointComesOutAsTheCLibraryWritesIt) {
  const double values[] = {0.0,    -0.0,    1.0,     -1.0,   0.1,     2.5,      0.35,   -6.5625,  1e-5,
                           1.5e-4, 123456,  1234567, 1e7,    1e-7,    3.14159265358979, 0.5,  1.5,   0.125,
                           0.375,  999999.5, 9.9999996, 1e22, 1e300,  -2.5e-300, 5e-324, 1.0 / 3.0, 65504,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  const char* const formats[] = {"%g",  "%.9g", "%.4f", "%.3g", "%f",  "%e",   "%.1f", "%.0f",    "%.0e",
                                 "%#.0f", "%G",  "%E",   "%+g", "% g",  "%10.3f|", "%-12.4e|", "%012.3f",
                                 "%.2e", "%.10g", "%.12f"};
  for (const char* format : formats) {
    for (double v : values) {
      const std::string mine = ours(format, v);
      const std::string c = theirs(format, v);
      // Past 17 digits a whole number has zeros where the C library writes its exact digits
      // (and past 1e22 the first ones are within a rounding error).
      const bool wholeDigits = std::strchr(format, 'f') != nullptr && std::fabs(v) >= 1e17 && std::isfinite(v);
      if (wholeDigits) {
        EXPECT_EQ(mine.size(), c.size()) << format << " of " << c;
        EXPECT_EQ(mine.substr(0, 15), c.substr(0, 15)) << format;
      } else {
        EXPECT_EQ(mine, c) << format << " of " << theirs("%.17g", v);
      }
    }
  }
  EXPECT_AS_THE_C_LIBRARY("%#g %#g %#.3g %#.0e", 2.5, 100.0, 0.1, 3.0);
  // Long doubles are read as the C library reads them.
  EXPECT_AS_THE_C_LIBRARY("%Lf %Lg", 2.5L, -0.1L);
}

// The game's numbers as logs, messages, keys and replays write them: every one as the C
// library writes it, and a float's nine digits read back to the same float.
TEST(PrintfFormat, RandomNumbersOfEveryScaleAreWrittenTheSame) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> scale(-12, 12);
  for (int i = 0; i < 4000; ++i) {
    const float f = static_cast<float>(mantissa(random) * std::pow(10.0, scale(random)));
    const double v = static_cast<double>(f);
    ASSERT_EQ(ours("%g", v), theirs("%g", v)) << theirs("%.17g", v);
    ASSERT_EQ(ours("%.3g", v), theirs("%.3g", v)) << theirs("%.17g", v);
    ASSERT_EQ(ours("%.4f", v), theirs("%.4f", v)) << theirs("%.17g", v);
    ASSERT_EQ(ours("%f", v), theirs("%f", v)) << theirs("%.17g", v);
    const std::string nine = ours("%.9g", v);
    ASSERT_EQ(nine, theirs("%.9g", v));
    ASSERT_EQ(std::strtof(nine.c_str(), nullptr), f) << nine;
  }
}

TEST(PrintfFormat, ACutTextIsEndedAndTheWholeLengthReturned) {
  const auto cut = [](std::size_t size, char* text, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int n = PrintfFormat::format(text, size, format, args);
    va_end(args);
    return n;
  };
  char text[8] = "xxxxxxx";
  EXPECT_EQ(cut(5, text, "%s=%d", "level", 12), 8);
  EXPECT_STREQ(text, "leve");
  EXPECT_EQ(cut(0, text, "%g", 2.5), 3);
  EXPECT_STREQ(text, "leve") << "nothing is written into no room";
  EXPECT_EQ(cut(1, text, "%d", 7), 1);
  EXPECT_STREQ(text, "");
  // A conversion it does not know, or a format cut after its '%', is written as it stands.
  EXPECT_EQ(cut(sizeof text, text, "a%"), 2);
  EXPECT_STREQ(text, "a%");
}

}  // namespace
}  // namespace engine
