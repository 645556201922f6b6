/*
 * Parses JSON text through the nlohmann SAX interface into a tree built by hand, so that depth can
 * be limited and a fault placed while reading. parseJsonText() runs the parser over a
 * CheckedBuilder, whose stack of open containers serves both to insert values and to spell out the
 * pointer of the current one. The result reaches the caller only after the whole text has been
 * read; the small text helpers make keys and messages fit for reports.
 */
#include "engine/scene/JsonText.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the tree as the parser reads (an explicit stack, never recursion) and keeps the
// path to the value being read, so that a fault can be placed by JSON pointer.
class CheckedBuilder final : public nlohmann::json_sax<Json> {
public:
  CheckedBuilder(Json& root, JsonTextFault& fault, std::size_t maxDepth) : root_(root), fault_(fault), maxDepth_(maxDepth) {}

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& k) override {
    open_.back().key = std::move(k);
    open_.back().keyRead = true;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    fault_.offset = position;
    fault_.pointer = pointer();
    // 406 is the library's id for a number too large to represent; other ids are reported as
    // syntax faults. Returning false ends the parse.
    if (e.id == 406) {
      fault_.kind = JsonTextFault::Kind::NumberOutOfRange;
      fault_.what = "the number " + printableText(token, 40) + " is out of range";
    } else {
      fault_.kind = JsonTextFault::Kind::Syntax;
      fault_.what = printableText(plainJsonMessage(e.what()), 160);
    }
    return false;
  }

private:
  struct Open {
    // Points into the tree under root_. It stays valid because only the deepest open container
    // grows; an array may move its elements on push_back, but none of them is open at that moment.
    Json* container;
    std::string key;
    // True from reading a key until its value is complete, so a fault between two members is
    // placed at the object itself.
    bool keyRead = false;
  };

  // The pointer of the value about to be read.
  std::string pointer() const {
    std::string out;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Open& o = open_[i];
      const bool deepest = i + 1 == open_.size();
      if (o.container->is_object()) {
        if (o.keyRead) out += "/" + jsonPointerStep(o.key);
      } else {
        const std::size_t size = o.container->size();
        // An outer array already holds the child being read, so that child's index is size - 1; in
        // the deepest array the next value is not in yet, so its index is size. A fault after
        // "[[1," gives "/0/1".
        out += "/" + std::to_string(deepest ? size : size - 1);
      }
    }
    return out;
  }

  Json* insert(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& parent = open_.back();
    if (parent.container->is_array()) {
      parent.container->push_back(std::move(value));
      return &parent.container->back();
    }
    parent.keyRead = false;
    // A key written twice finds the same slot again, so the last value wins.
    Json& slot = (*parent.container)[parent.key];
    slot = std::move(value);
    return &slot;
  }

  bool put(Json value) {
    insert(std::move(value));
    return true;
  }

  bool open(Json empty) {
    // Checked before inserting: with maxDepth 2, "[[" is accepted and a third "[" is refused at
    // "/0/0".
    if (open_.size() >= maxDepth_) {
      fault_.kind = JsonTextFault::Kind::TooDeep;
      fault_.pointer = pointer();
      fault_.what = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    const bool inObject = !open_.empty() && open_.back().container->is_object();
    Json* made = insert(std::move(empty));
    // The key (insert() leaves it be) stays readable for placing faults inside the new container.
    if (inObject) open_.back().keyRead = true;
    open_.push_back({made, std::string(), false});
    return true;
  }

  bool close() {
    open_.pop_back();
    if (!open_.empty() && open_.back().container->is_object()) open_.back().keyRead = false;
    return true;
  }

  Json& root_;
  JsonTextFault& fault_;
  std::size_t maxDepth_;
  std::vector<Open> open_;
};

}  // namespace

// Escapes in a single pass, so the '~' of an escape just written is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string jsonPointerStep(std::string_view key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return escaped;
}

std::string printableText(std::string_view text, std::size_t most) {
  std::string out;
  for (char c : text) {
    // Tested before each further character, so text of exactly `most` bytes stays whole: with most
    // = 3, "abc" is kept and "abcd" becomes "abc...". The dots come on top of the limit.
    if (out.size() >= most) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte >= 0x7f ? '?' : c;
  }
  return out;
}

std::string plainJsonMessage(std::string what) {
  // Messages without ": ", such as the one for number overflow, lose only their bracketed prefix.
  if (auto colon = what.rfind(": "); colon != std::string::npos) return what.substr(colon + 2);
  if (auto bracket = what.find("] "); bracket != std::string::npos) return what.substr(bracket + 2);
  return what;
}

bool parseJsonText(std::string_view text, Json& out, JsonTextFault& fault, std::size_t maxDepth, bool comments) {
  Json built;
  bool finished = false;
  fault = {};
  // Stands until a more exact message replaces it, and is still there after a successful parse, so
  // callers must go by the return value and not by fault.what.
  fault.what = "unreadable JSON";
  try {
    CheckedBuilder builder(built, fault, maxDepth);
    // The `true` makes the parser demand the end of the text after the value, so "{} x" is a
    // fault.
    finished = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, comments);
  } catch (const Json::exception& e) {
    fault.what = printableText(plainJsonMessage(e.what()), 160);
    finished = false;
  } catch (const std::bad_alloc&) {
    fault.what = "too large to read";
    finished = false;
  }
  if (!finished) return false;
  // `out` is touched only here; a failed parse leaves it as it was.
  out = std::move(built);
  return true;
}

}  // namespace engine
