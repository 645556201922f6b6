/*
 * Checks JSON text strictly and cuts an object into members without building a tree. A scanner
 * holds one position in the text; its parsing methods move it forward, or record an error and
 * return false, which callers pass straight on. Members are marked out by the positions before and
 * after each name and value, so their raw text is a view of the input. The remaining functions
 * read an int from such a value, check UTF-8 by the same sequence rules as the scanner, and write
 * a string literal.
 */
#include "engine/prefs/RawJson.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Unsigned, because plain char may be signed and bytes from 0x80 up would then compare as
// negative.
std::uint8_t byteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

// The length of the well-formed UTF-8 sequence starting at text[i] (a byte >= 0x80), or 0.
// Overlong forms, encoded surrogates and code points above U+10FFFF are not well formed.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const std::uint8_t lead = byteAt(text, i);
  std::size_t length = 0;
  std::uint8_t low = 0x80;   // the range of the second byte, which rules out the bad forms
  std::uint8_t high = 0xBF;
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would encode something that fits in two bytes. After
    // 0xED one above 0x9F would encode a surrogate (U+D800 to U+DFFF).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After 0xF0 a second byte below 0x90 would be overlong for a value that fits in three bytes.
    // After 0xF4 one above 0x8F would pass U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed; this test also keeps the reads
  // below in bounds.
  if (text.size() - i < length) return 0;
  const std::uint8_t second = byteAt(text, i + 1);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byteAt(text, i + k) & 0xC0) != 0x80) return 0;
  return length;
}

// The lead byte carries the length and the top bits, and each later byte six more bits. U+20AC
// takes the three-byte branch and gives E2 82 AC. The caller must have ruled out surrogates, which
// are not checked here.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
  auto put = [&out](std::uint32_t byte) { out += static_cast<char>(static_cast<std::uint8_t>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string describeByte(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// A cursor over text that it does not own, so the text must outlive it. After a failure the
// position stays where the problem was found and error() describes it; scanning is not meant to go
// on from there.
class JsonScanner {
public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  std::size_t position() const { return pos_; }
  bool atEnd() const { return pos_ >= text_.size(); }
  // Needs a character to be there: callers test atEnd() first.
  char peek() const { return text_[pos_]; }
  void advance() { ++pos_; }
  const std::string& error() const { return error_; }

  void skipByteOrderMark() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  void skipWhitespace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }

  // Records what is wrong at the current position; always false, for `return fail(...)`.
  bool fail(std::string_view what) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    const std::size_t end = pos_ < text_.size() ? pos_ : text_.size();
    for (std::size_t i = 0; i < end; ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    error_ = "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + ": ";
    error_ += what;
    return false;
  }

  bool failUnexpected(std::string_view expected) {
    if (atEnd()) return fail("the text ends where " + std::string(expected) + " was expected");
    return fail("unexpected " + describeByte(peek()) + ", expected " + std::string(expected));
  }

  bool expect(char c) {
    if (!atEnd() && peek() == c) {
      ++pos_;
      return true;
    }
    return failUnexpected(std::string("'") + c + "'");
  }

  // One whole value, nested arrays and objects included. Nesting is tracked on a heap stack
  // rather than by recursion, so no text can run the thread out of stack.
  bool value() {
    // For {"a":[1]} this grows to "}" and then "}]"; after the 1 the two closing brackets are
    // popped in turn, and the empty string ends the value.
    std::string closers;  // the closing bracket each open array or object waits for, innermost last
    for (;;) {
      skipWhitespace();
      if (atEnd()) return failUnexpected("a value");
      const char c = peek();
      if (c == '{' || c == '[') {
        ++pos_;
        skipWhitespace();
        const char closer = c == '{' ? '}' : ']';
        if (!atEnd() && peek() == closer) {
          ++pos_;
        } else {
          closers += closer;
          // An object's first name and colon are consumed here, so the next turn of the outer loop
          // starts at a value for objects and arrays alike.
          if (closer == '}' && !memberName()) return false;
          continue;
        }
      } else if (c == '"') {
        if (!string(nullptr)) return false;
      } else if (c == '-' || isDigit(c)) {
        if (!number()) return false;
      } else if (c == 't' || c == 'f' || c == 'n') {
        if (!literal(c == 't' ? "true" : c == 'f' ? "false" : "null")) return false;
      } else {
        return failUnexpected("a value");
      }
      // A value is complete: close the containers that end here, or go on to the next item.
      for (;;) {
        // Tested before any whitespace is skipped, so the position ends right after the value and
        // its raw text has no trailing blanks.
        if (closers.empty()) return true;
        skipWhitespace();
        if (!atEnd() && peek() == closers.back()) {
          ++pos_;
          closers.pop_back();
          continue;
        }
        // A comma must be followed by another item. [1,] fails when the outer loop finds ']' where
        // a value belongs, and {"a":1,} fails in memberName().
        if (!atEnd() && peek() == ',') {
          ++pos_;
          if (closers.back() == '}' && !memberName()) return false;
          break;
        }
        return failUnexpected(std::string("',' or '") + closers.back() + "'");
      }
    }
  }

  // A member name and its colon.
  bool memberName() {
    skipWhitespace();
    if (atEnd() || peek() != '"') return failUnexpected("a member name in double quotes");
    if (!string(nullptr)) return false;
    skipWhitespace();
    return expect(':');
  }

  // A string literal starting at its opening quote; its text goes to `decoded` if given.
  bool string(std::string* decoded) {
    // Steps over the opening quote without checking it; the caller has already seen it.
    ++pos_;
    for (;;) {
      if (atEnd()) return fail("the text ends inside a string");
      const char c = peek();
      const std::uint8_t byte = byteAt(text_, pos_);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (!escape(decoded)) return false;
      } else if (byte < 0x20) {
        return fail("unescaped control character (" + describeByte(c) + ") in a string");
      } else if (byte < 0x80) {
        if (decoded != nullptr) *decoded += c;
        ++pos_;
      } else {
        // Goes forward by whole sequences, so `decoded` only ever receives complete, well-formed
        // characters.
        const std::size_t length = utf8SequenceLength(text_, pos_);
        if (length == 0) return fail("invalid UTF-8 (" + describeByte(c) + ") in a string");
        if (decoded != nullptr) decoded->append(text_.substr(pos_, length));
        pos_ += length;
      }
    }
  }

private:
  bool escape(std::string* decoded) {
    ++pos_;  // the backslash
    if (atEnd()) return fail("the text ends inside a string");
    const char c = peek();
    ++pos_;
    char plain = 0;
    switch (c) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': {
        std::uint32_t codePoint = 0;
        if (!hex4(codePoint)) return false;
        // A low half is acceptable only straight after a high one, where the branch below consumes
        // it. Met here, it stands alone and has no UTF-8 form.
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return fail("\\u escape of a lone low surrogate");
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
          std::uint32_t low = 0;
          if (text_.substr(pos_, 2) != "\\u") return fail("\\u escape of a high surrogate without its low half");
          pos_ += 2;
          if (!hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return fail("\\u escape of a high surrogate without its low half");
          codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        if (decoded != nullptr) appendUtf8(*decoded, codePoint);
        return true;
      }
      default:
        // Goes back to the character after the backslash, so the reported column points at it.
        --pos_;
        return fail("invalid escape \\" + describeByte(c) + " in a string");
    }
    if (decoded != nullptr) *decoded += plain;
    return true;
  }

  // Reads exactly four hex digits, in either case, the first being the highest: 20AC gives 0x20AC.
  bool hex4(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (atEnd()) return fail("the text ends inside a \\u escape");
      const char c = peek();
      std::uint32_t digit = 0;
      if (isDigit(c)) digit = static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
      else return fail("invalid hex digit " + describeByte(c) + " in a \\u escape");
      out = out * 16 + digit;
      ++pos_;
    }
    return true;
  }

  bool digits() {
    if (atEnd() || !isDigit(peek())) return failUnexpected("a digit");
    while (!atEnd() && isDigit(peek())) ++pos_;
    return true;
  }

  bool number() {
    if (peek() == '-') ++pos_;
    if (!atEnd() && peek() == '0') {
      ++pos_;
      // 0, -0 and 0.5 pass, while 01 is refused, since JSON lets a zero begin a number only when
      // it is the whole integer part.
      if (!atEnd() && isDigit(peek())) return fail("a number with a leading zero");
    } else if (!digits()) {
      return false;
    }
    if (!atEnd() && peek() == '.') {
      ++pos_;
      // At least one digit must follow the point, and likewise the exponent sign, so 1. and 1e+
      // are refused.
      if (!digits()) return false;
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
      if (!digits()) return false;
    }
    return true;
  }

  // Compares only the word's own length. In "truex" the word matches and the caller then fails at
  // the x, where it wants a comma, a closing bracket or the end.
  bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return failUnexpected("a value");
    pos_ += word.size();
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

// Called only for a value that scanned correctly and is not an object, so what is left for the
// default is a digit or a minus sign.
std::string_view kindOfValue(char first) {
  switch (first) {
    case '[': return "an array";
    case '"': return "a string";
    case 't':
    case 'f': return "a boolean";
    case 'n': return "null";
    default: return "a number";
  }
}

}  // namespace

std::optional<std::vector<RawJsonMember>> scanJsonObject(std::string_view text, std::string& error) {
  JsonScanner scanner(text);
  scanner.skipByteOrderMark();
  scanner.skipWhitespace();
  if (scanner.atEnd()) {
    // A lone byte-order mark moves the position to 3, so it is reported as whitespace and not as
    // an empty file.
    error = scanner.position() == 0 ? "the file is empty" : "the file holds only whitespace";
    return std::nullopt;
  }
  if (scanner.peek() != '{') {
    const char first = scanner.peek();
    // Scans the value first, so broken text gets its own syntax error and only a well-formed value
    // is reported as the wrong kind.
    if (scanner.value()) {
      error = "expected a JSON object, found " + std::string(kindOfValue(first));
    } else {
      error = scanner.error();
    }
    return std::nullopt;
  }
  scanner.advance();
  std::vector<RawJsonMember> members;
  scanner.skipWhitespace();
  if (!scanner.atEnd() && scanner.peek() == '}') {
    scanner.advance();
  } else {
    for (;;) {
      scanner.skipWhitespace();
      // Also runs after each comma, so a trailing comma before '}' is refused here.
      if (scanner.atEnd() || scanner.peek() != '"') {
        scanner.failUnexpected("a member name in double quotes");
        error = scanner.error();
        return std::nullopt;
      }
      RawJsonMember member;
      const std::size_t nameStart = scanner.position();
      // Each later step runs only while `ok` holds; the first failure falls through to the shared
      // exit below with the scanner's message.
      bool ok = scanner.string(&member.name);
      if (ok) {
        member.nameText = text.substr(nameStart, scanner.position() - nameStart);
        scanner.skipWhitespace();
        ok = scanner.expect(':');
      }
      if (ok) {
        scanner.skipWhitespace();
        const std::size_t valueStart = scanner.position();
        ok = scanner.value();
        // Set even when the value failed, but the member is then dropped without being added.
        member.valueText = text.substr(valueStart, scanner.position() - valueStart);
      }
      if (ok) {
        members.push_back(std::move(member));
        scanner.skipWhitespace();
        if (!scanner.atEnd() && scanner.peek() == ',') {
          scanner.advance();
          continue;
        }
        if (!scanner.atEnd() && scanner.peek() == '}') {
          scanner.advance();
          break;
        }
        scanner.failUnexpected("',' or '}'");
      }
      error = scanner.error();
      return std::nullopt;
    }
  }
  scanner.skipWhitespace();
  // Two objects in a row, or stray text after the last brace, make the whole text invalid.
  if (!scanner.atEnd()) {
    scanner.fail("more text after the end of the object");
    error = scanner.error();
    return std::nullopt;
  }
  return members;
}

std::optional<int> parseJsonInt32(std::string_view valueText) {
  if (valueText.empty() || (valueText[0] != '-' && !isDigit(valueText[0]))) return std::nullopt;
  // 7.0 and 1e2 are whole numbers but are not converted: an int would be written back as 7 or 100
  // and lose the original spelling.
  if (valueText.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  const char* end = valueText.data() + valueText.size();
  // Parsed in 64 bits so that the range test can see values just outside 32: 2147483648 parses
  // here and is refused below. Digits beyond 64 bits come back as `problem`.
  const auto [stop, problem] = std::from_chars(valueText.data(), end, value);
  if (problem != std::errc{} || stop != end) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// An empty text is valid. Advancing by the whole sequence means a stray continuation byte is met
// as a lead byte, which gives length 0.
bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (byteAt(text, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace engine
