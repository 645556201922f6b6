#pragma once
// JSON read without converting values: an object is split into its members, each value kept
// as the exact text it was written with. The preferences file must write back entries it does
// not understand byte for byte (numbers beyond what a double holds, a newer game's nested
// data), which a parser that turns every value into a number or a tree cannot promise.
//
// The check is strict RFC 8259: a text that passes here is JSON for any other reader too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RawJsonMember {
  std::string name;            // the member name, decoded
  std::string_view nameText;   // the member name as written, quotes included
  std::string_view valueText;  // the value as written, from its first to its last character
};

// The members of `text`, in file order, when it is exactly one JSON object (whitespace and
// one leading UTF-8 byte-order mark around it allowed). Otherwise nullopt, with `error` set to
// what is wrong and where ("line 3, column 14: expected ',' or '}'"). The views point into
// `text`.
std::optional<std::vector<RawJsonMember>> scanJsonObject(std::string_view text, std::string& error);

// The value of a JSON integer literal (no fraction, no exponent) that fits 32 bits, else
// nullopt. `valueText` is a value that scanJsonObject accepted.
std::optional<int> parseJsonInt32(std::string_view valueText);

bool isValidUtf8(std::string_view text);

// Appends `text` (valid UTF-8) as a JSON string literal, quotes included. Only what JSON
// requires is escaped, so non-ASCII text stays readable.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace engine
