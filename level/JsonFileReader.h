#pragma once
// Reads a designer's JSON file and reports every fault with the file, the place (a JSON
// pointer such as /busters/2/patrol, or "line L, column C" where the text is not JSON)
// and what is wrong. Level files and the level list both read through it.
//
//   JsonFileReader in(fileName, problems);
//   engine::Json doc;
//   if (!in.parse(text, doc)) return false;
//   if (in.object(doc, "", {"name", "speed"}, "a level")) {
//     in.text(doc, "", "name", name, JsonFileReader::kRequired);
//     in.number(doc, "", "speed", speed, NumberRule::positive());
//   }
//
// Every reader leaves its output untouched when the key is absent (so defaults stay) or
// when the value is wrong, and says false in both cases unless the value was read. An
// unknown key is a fault, with the nearest known key suggested, so that a typo never
// silently drops a value.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/math/Types.h"
#include "engine/scene/LoadProblem.h"
#include "level/NumberRule.h"

class JsonFileReader {
public:
  static constexpr bool kRequired = true;
  static constexpr bool kOptional = false;

  JsonFileReader(std::string file, std::vector<engine::LoadProblem>& problems) : file_(std::move(file)), problems_(problems) {}

  // Parses the whole text; false with one problem (where the text stops being JSON).
  bool parse(std::string_view text, engine::Json& out);

  // Whether `v` is an object whose keys are all among `keys`; reports the other keys
  // and, when `v` is no object, that an object describing `what` was expected.
  bool object(const engine::Json& v, const std::string& where, std::initializer_list<std::string_view> keys, const char* what);
  // Whether `v` is a list of at most `most` entries.
  bool list(const engine::Json& v, const std::string& where, std::size_t most, const char* what);

  // The value under `key` of object `obj`, or null; reports a missing required key.
  const engine::Json* field(const engine::Json& obj, const std::string& where, const char* key, bool required, const char* what = nullptr);

  bool number(const engine::Json& v, const std::string& where, float& out, NumberRule rule = NumberRule::any());
  bool number(const engine::Json& obj, const std::string& where, const char* key, float& out, NumberRule rule = NumberRule::any());
  // [x, z] and [x, y, z] written as lists of numbers.
  bool vec2(const engine::Json& v, const std::string& where, engine::Vec2& out, NumberRule rule = NumberRule::any());
  bool vec2(const engine::Json& obj, const std::string& where, const char* key, engine::Vec2& out, bool required,
            NumberRule rule = NumberRule::any(), const char* what = nullptr);
  bool vec3(const engine::Json& obj, const std::string& where, const char* key, engine::Vec3& out, NumberRule rule = NumberRule::any());
  bool text(const engine::Json& obj, const std::string& where, const char* key, std::string& out, bool required, const char* what = nullptr);
  bool boolean(const engine::Json& obj, const std::string& where, const char* key, bool& out);

  void problem(const std::string& where, const std::string& what);
  std::size_t problemCount() const { return problems_.size(); }
  const std::string& file() const { return file_; }

  // JSON pointers one step further down.
  static std::string at(const std::string& where, std::string_view key);
  static std::string at(const std::string& where, std::size_t index);
  // Text from a file made fit to print: control bytes and bytes that are not ASCII become '?'.
  static std::string printable(std::string_view text, std::size_t most = 60);

private:
  std::string file_;
  std::vector<engine::LoadProblem>& problems_;
};
