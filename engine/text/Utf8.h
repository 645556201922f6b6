#pragma once
// UTF-8 text to code points. Bytes that do not form a valid character (stray continuation
// bytes, cut sequences, overlong forms, surrogates, values past U+10FFFF) each become
// U+FFFD, so any byte string decodes and nothing is skipped silently.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::vector<char32_t> decode(std::string_view text);
  // The code point starting at text[at], advancing `at` past it. `at` must be < size.
  static char32_t next(std::string_view text, std::size_t& at);
};

}  // namespace engine
