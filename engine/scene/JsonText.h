#pragma once
// Parses designer and player JSON (scenes, pointer scripts) into a Json tree without ever
// throwing or aborting, and says where a text that cannot be used went wrong:
//
//   engine::Json doc;
//   engine::JsonTextFault fault;
//   if (!engine::parseJsonText(text, doc, fault)) report(fault.pointer, fault.what);
//
// Beyond syntax, two things stop a parse: a number beyond what a double holds (1e999),
// which would otherwise surface as an exception from deep inside the parser, and nesting
// deeper than `maxDepth`, which every reader that walks the tree by recursion relies on.
// With `comments`, /* */ and // comments read as white space (shader files have them).
//
// Every reader of JSON text goes through here: the parser is instantiated once in the
// program, which keeps the browser's download small.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace engine {

inline constexpr std::size_t kMaxJsonDepth = 200;

struct JsonTextFault {
  enum class Kind { Syntax, NumberOutOfRange, TooDeep };
  Kind kind = Kind::Syntax;
  std::size_t offset = 0;  // the byte where reading stopped
  std::string pointer;     // the JSON pointer of the value being read ("" for the whole text)
  std::string what;        // what is wrong, fit to print
};

bool parseJsonText(std::string_view text, Json& out, JsonTextFault& fault, std::size_t maxDepth = kMaxJsonDepth,
                   bool comments = false);

// A key as one step of a JSON pointer: '~' becomes "~0" and '/' becomes "~1".
std::string jsonPointerStep(std::string_view key);

// Text from a file made fit to print: control bytes and bytes that are not ASCII become '?',
// and what is longer than `most` is cut short with "...".
std::string printableText(std::string_view text, std::size_t most = 60);

// The parser's own message without its prefix: "[json.exception.parse_error.101] parse
// error at line 1, column 2: syntax error ..." reads better as what follows the last ": ".
std::string plainJsonMessage(std::string what);

}  // namespace engine
