#include "engine/log/PrintfFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Writes into the caller's buffer as far as it reaches and counts the whole text.
class Out {
public:
  Out(char* out, std::size_t size) : out_(out), size_(size) {}

  void put(char c) {
    if (length_ + 1 < size_) out_[length_] = c;
    ++length_;
  }
  void put(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(s[i]);
  }
  void repeat(char c, int n) {
    for (int i = 0; i < n; ++i) put(c);
  }
  int finish() {
    if (size_ > 0) out_[length_ < size_ ? length_ : size_ - 1] = '\0';
    return static_cast<int>(length_);
  }

private:
  char* out_;
  std::size_t size_;
  std::size_t length_ = 0;
};

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // none
};

// The prefix (a sign, "0x"), then the body, padded to the width: with zeros between the two
// when asked and allowed, else with spaces on the side away from the alignment.
void emit(Out& out, const Spec& s, const char* prefix, const char* body, std::size_t bodyLength, bool zeros) {
  const std::size_t prefixLength = std::strlen(prefix);
  const int pad = s.width - static_cast<int>(prefixLength + bodyLength);
  if (!s.left && !zeros) out.repeat(' ', pad);
  out.put(prefix, prefixLength);
  if (!s.left && zeros) out.repeat('0', pad);
  out.put(body, bodyLength);
  if (s.left) out.repeat(' ', pad);
}

void integer(Out& out, const Spec& s, std::uintmax_t value, bool negative, int base, bool upper, bool isSigned) {
  const char* const digitsOf = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char digits[72];
  int n = 0;
  for (std::uintmax_t v = value; v != 0; v /= static_cast<unsigned>(base)) digits[n++] = digitsOf[v % static_cast<unsigned>(base)];
  const int least = s.precision < 0 ? 1 : s.precision;
  while (n < least) digits[n++] = '0';
  if (base == 8 && s.alternate && (n == 0 || digits[n - 1] != '0')) digits[n++] = '0';
  char body[72];
  for (int i = 0; i < n; ++i) body[i] = digits[n - 1 - i];
  const char* prefix = "";
  if (isSigned) prefix = negative ? "-" : s.plus ? "+" : s.space ? " " : "";
  if (base == 16 && s.alternate && value != 0) prefix = upper ? "0X" : "0x";
  emit(out, s, prefix, body, static_cast<std::size_t>(n), s.zero && s.precision < 0);
}

// The exact product a × b as the rounded one plus what it lost (Dekker's product: each
// factor split in halves whose products are exact).
double productError(double a, double b, double product) {
  const auto split = [](double v, double& high, double& low) {
    const double t = 134217729.0 * v;  // 2^27 + 1
    high = t - (t - v);
    low = v - high;
  };
  double ah = 0.0;
  double al = 0.0;
  double bh = 0.0;
  double bl = 0.0;
  split(a, ah, al);
  split(b, bh, bl);
  return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

// v times ten to the power, rounded to a whole number as the exact product would be: one
// correctly rounded product or quotient while the power is a double held exactly (up to
// 1e22), and where that lands on a tie, the part it rounded away decides (0.35 is a little
// less than 7/20, so "%.1f" gives 0.3). Beyond 1e22 in steps, within a rounding error.
double roundedTimesTenTo(double v, int power) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  for (; power > 22; power -= 22) v *= 1e22;
  for (; power < -22; power += 22) v /= 1e22;
  const double ten = kExact[power < 0 ? -power : power];
  const double scaled = power >= 0 ? v * ten : v / ten;
  const double whole = std::nearbyint(scaled);
  if (std::fabs(scaled - std::trunc(scaled)) != 0.5) return whole;
  // Above or below the tie: the product's lost part, or the quotient's remainder.
  const double above = power >= 0 ? productError(v, ten, scaled) : -productError(scaled, ten, scaled * ten) + (v - scaled * ten);
  if (above == 0.0) return whole;
  return above > 0.0 ? std::floor(scaled) + 1.0 : std::floor(scaled);
}

constexpr int kMostDigits = 17;

// The first `count` (1 to 17) significant digits of v > 0, rounded, and the power of ten of
// the first.
void significant(double v, int count, char* digits, int& exponent) {
  const double low = roundedTimesTenTo(1.0, count - 1);
  const double high = roundedTimesTenTo(1.0, count);
  exponent = static_cast<int>(std::floor(std::log10(v)));
  double scaled = roundedTimesTenTo(v, count - 1 - exponent);
  // The logarithm may be a step off, and rounding may carry into another digit.
  if (scaled < low) scaled = roundedTimesTenTo(v, count - 1 - --exponent);
  if (scaled >= high) scaled = roundedTimesTenTo(v, count - 1 - ++exponent);
  if (scaled >= high) {
    scaled = low;
    ++exponent;
  }
  auto n = static_cast<std::uint64_t>(scaled);
  for (int i = count - 1; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
}

void floating(Out& out, Spec s, double v, char conversion) {
  const bool upper = conversion >= 'A' && conversion <= 'Z';
  const bool negative = std::signbit(v);
  const char* prefix = negative ? "-" : s.plus ? "+" : s.space ? " " : "";
  v = std::fabs(v);
  if (!std::isfinite(v)) {
    const char* text = std::isnan(v) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    emit(out, s, prefix, text, 3, false);
    return;
  }
  char lower = static_cast<char>(upper ? conversion - 'A' + 'a' : conversion);
  if (lower == 'a') lower = 'e';
  int precision = s.precision < 0 ? 6 : s.precision;
  // The digits as "digits × 10^(exponent - count + 1)": the first `count` in digits, zeros after.
  char digits[kMostDigits + 1];
  int count = 0;
  int exponent = 0;
  const auto takeDigits = [&](int wanted) {
    count = wanted < 1 ? 1 : wanted > kMostDigits ? kMostDigits : wanted;
    if (v == 0.0) {
      std::memset(digits, '0', static_cast<std::size_t>(count));
      exponent = 0;
    } else {
      significant(v, count, digits, exponent);
    }
  };
  const auto digitAt = [&](int power) {  // the digit of 10^power
    const int i = exponent - power;
    return i >= 0 && i < count ? digits[i] : '0';
  };
  bool fixed = lower == 'f';
  bool trim = false;
  if (lower == 'g') {
    if (precision == 0) precision = 1;
    takeDigits(precision);
    fixed = exponent < precision && exponent >= -4;
    precision = fixed ? precision - 1 - exponent : precision - 1;
    trim = !s.alternate;
  } else if (fixed) {
    // Small enough, the whole number of the last place is one rounding; else its first
    // 17 digits.
    const double scaled = roundedTimesTenTo(v, precision);
    if (scaled < 9e15) {
      auto n = static_cast<std::uint64_t>(scaled);
      count = 0;
      char reversed[kMostDigits + 1];
      do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
      } while (n != 0);
      for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
      exponent = count - 1 - precision;
    } else {
      takeDigits(static_cast<int>(std::floor(std::log10(v))) + 1 + precision);
    }
  } else {
    takeDigits(precision + 1);
  }

  char body[400];
  std::size_t n = 0;
  const auto add = [&](char c) {
    if (n < sizeof body) body[n++] = c;
  };
  const int first = fixed ? (exponent > 0 ? exponent : 0) : exponent;
  const int last = fixed ? -precision : exponent - precision;
  for (int p = first; p >= last; --p) {
    add(digitAt(p));
    if (p == (fixed ? 0 : exponent) && (p > last || s.alternate)) add('.');
  }
  if (trim && std::memchr(body, '.', n) != nullptr) {
    while (body[n - 1] == '0') --n;
    if (body[n - 1] == '.') --n;
  }
  if (!fixed) {
    add(upper ? 'E' : 'e');
    add(exponent < 0 ? '-' : '+');
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) add(static_cast<char>('0' + e / 100));
    add(static_cast<char>('0' + e / 10 % 10));
    add(static_cast<char>('0' + e % 10));
  }
  emit(out, s, prefix, body, n, s.zero);
}

}  // namespace

int PrintfFormat::format(char* out, std::size_t size, const char* format, std::va_list args) {
  Out o(out, size);
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      o.put(*f);
      continue;
    }
    Spec s;
    for (++f;; ++f) {
      if (*f == '-') s.left = true;
      else if (*f == '+') s.plus = true;
      else if (*f == ' ') s.space = true;
      else if (*f == '#') s.alternate = true;
      else if (*f == '0') s.zero = true;
      else break;
    }
    if (*f == '*') {
      s.width = va_arg(args, int);
      if (s.width < 0) {
        s.left = true;
        s.width = -s.width;
      }
      ++f;
    }
    for (; *f >= '0' && *f <= '9'; ++f) s.width = s.width * 10 + (*f - '0');
    if (*f == '.') {
      s.precision = 0;
      if (*++f == '*') {
        s.precision = va_arg(args, int);
        if (s.precision < 0) s.precision = -1;
        ++f;
      }
      for (; *f >= '0' && *f <= '9'; ++f) s.precision = s.precision * 10 + (*f - '0');
    }
    char length = 0;  // h, H (hh), l, q (ll), j, z, t, L
    if (*f == 'h') length = *++f == 'h' ? (++f, 'H') : 'h';
    else if (*f == 'l') length = *++f == 'l' ? (++f, 'q') : 'l';
    else if (*f == 'j' || *f == 'z' || *f == 't' || *f == 'L') length = *f++;
    const char c = *f;
    if (s.left) s.zero = false;
    switch (c) {
      case 'd':
      case 'i': {
        std::intmax_t v = 0;
        if (length == 'q' || length == 'j') v = length == 'q' ? va_arg(args, long long) : va_arg(args, std::intmax_t);
        else if (length == 'l') v = va_arg(args, long);
        else if (length == 'z' || length == 't') v = va_arg(args, std::ptrdiff_t);
        else v = va_arg(args, int);
        if (length == 'h') v = static_cast<short>(v);
        if (length == 'H') v = static_cast<signed char>(v);
        const std::uintmax_t magnitude = v < 0 ? 0 - static_cast<std::uintmax_t>(v) : static_cast<std::uintmax_t>(v);
        integer(o, s, magnitude, v < 0, 10, false, true);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        std::uintmax_t v = 0;
        if (length == 'q' || length == 'j') v = length == 'q' ? va_arg(args, unsigned long long) : va_arg(args, std::uintmax_t);
        else if (length == 'l') v = va_arg(args, unsigned long);
        else if (length == 'z' || length == 't') v = va_arg(args, std::size_t);
        else v = va_arg(args, unsigned);
        if (length == 'h') v = static_cast<unsigned short>(v);
        if (length == 'H') v = static_cast<unsigned char>(v);
        integer(o, s, v, false, c == 'u' ? 10 : c == 'o' ? 8 : 16, c == 'X', false);
        break;
      }
      case 'p': {
        s.alternate = true;
        integer(o, s, reinterpret_cast<std::uintptr_t>(va_arg(args, void*)), false, 16, false, false);
        break;
      }
      case 'c': {
        const char ch = static_cast<char>(va_arg(args, int));
        emit(o, s, "", &ch, 1, false);
        break;
      }
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) text = "(null)";
        std::size_t n = 0;
        while (text[n] != '\0' && (s.precision < 0 || n < static_cast<std::size_t>(s.precision))) ++n;
        emit(o, s, "", text, n, false);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        floating(o, s, length == 'L' ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double), c);
        break;
      case 'n':
        (void)va_arg(args, void*);  // nothing is stored: no caller counts this way
        break;
      case '%':
        o.put('%');
        break;
      default:  // an unknown conversion, or the format's end: written as it stands
        o.put('%');
        if (c == '\0') return o.finish();
        o.put(c);
    }
  }
  return o.finish();
}

}  // namespace engine
