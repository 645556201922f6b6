#include "engine/scene/ShortDecimal.h"

#include <cfloat>
#include <cstdint>

// One rounding only if the arithmetic is done in double itself, not in a wider register.
static_assert(FLT_EVAL_METHOD == 0, "the short reading needs double arithmetic without extended precision");

namespace engine {

namespace {

constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;  // every integer up to here is a double
constexpr int kMostDigits = 19;                                    // what a 64-bit integer always holds
constexpr int kMostExponentDigits = 4;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestPower = 22;  // 1e22 is the largest power of ten a double holds exactly

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* readShortDecimal(const char* text, double& value) {
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!isDigit(*p)) return nullptr;  // ".5", "inf", "nan", spaces: strtod's to read
  std::uint64_t digits = 0;
  int significant = 0;  // digits counted from the first that is not a leading zero
  int exponent = 0;
  const auto take = [&](char c) {
    if (digits == 0 && c == '0') return;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    ++significant;
  };
  for (; isDigit(*p); ++p) {
    take(*p);
    if (significant > kMostDigits) return nullptr;
  }
  if (*p == 'x' || *p == 'X') return nullptr;  // hexadecimal
  if (*p == '.') {
    ++p;
    if (!isDigit(*p)) return nullptr;
    for (; isDigit(*p); ++p) {
      take(*p);
      --exponent;
      if (significant > kMostDigits) return nullptr;
    }
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool down = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!isDigit(*p)) return nullptr;  // strtod would stop before the 'e'
    int e = 0;
    int count = 0;
    for (; isDigit(*p); ++p) {
      if (++count > kMostExponentDigits) return nullptr;
      e = e * 10 + (*p - '0');
    }
    exponent += down ? -e : e;
  }
  if (digits > kExactIntegers || exponent < -kLargestPower || exponent > kLargestPower) return nullptr;
  const double whole = static_cast<double>(digits);
  const double v = exponent >= 0 ? whole * kPowersOfTen[exponent] : whole / kPowersOfTen[-exponent];
  value = negative ? -v : v;
  return p;
}

}  // namespace engine
