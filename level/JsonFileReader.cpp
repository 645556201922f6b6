/*
 * Reads values out of JSON and records a problem, with its place, for what does not fit, so one
 * pass can report several mistakes. parse comes first; object and list check the shape of a
 * container; number, vec2, vec3, text and boolean then check and convert values, with field doing
 * the lookup for the keyed forms. On failure these value readers return false and leave their
 * output untouched, so a default set beforehand survives. An absent optional key does the same
 * without a problem.
 */
#include "level/JsonFileReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/NumberText.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

using engine::Json;
using engine::numberText;

namespace {

// Edit distance, for suggesting the key a typo meant.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Works in a single row: before pass i, row[j] is the cost of turning the first i - 1 letters of
  // a into the first j of b. `diagonal` saves the up-left cell, which the pass has already
  // overwritten. Case is ignored, so "Walls" to "wall" costs 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string inQuotes(std::string_view key) { return "\"" + JsonFileReader::printable(key) + "\""; }

std::string keyList(std::initializer_list<std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + inQuotes(k);
  return out;
}

}  // namespace

bool JsonFileReader::parse(std::string_view text, Json& out) {
  // all_of is also true for no characters, so empty and blank text both get this plain message
  // instead of a parser's error.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
    problem("", "the file is empty");
    return false;
  }
  engine::JsonTextFault fault;
  if (engine::parseJsonText(text, out, fault)) return true;
  // A nesting fault is placed by its path in the document, the other kinds by line and column.
  if (fault.kind == engine::JsonTextFault::Kind::TooDeep) {
    problem(fault.pointer, fault.what);
    return false;
  }
  // Steps back one from the fault's offset; 0 stays 0, since the unsigned subtraction would wrap
  // round to a huge position.
  const std::size_t offset = fault.offset > 0 ? fault.offset - 1 : 0;
  problem(engine::lineAndColumn(text, offset), "not valid JSON: " + fault.what);
  return false;
}

bool JsonFileReader::object(const Json& v, const std::string& where, std::initializer_list<std::string_view> keys, const char* what) {
  if (!v.is_object()) {
    problem(where, std::string("expected an object describing ") + what + ", found " + engine::detail::jsonTypeName(v));
    return false;
  }
  // Unknown keys are reported but do not fail the object: the caller still gets true and can read
  // the known ones.
  for (const auto& [key, value] : v.items()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    std::string_view nearest;
    // Starting at 3 with a strict comparison admits only keys within two edits, and on a tie the
    // first listed stays. "sixe" suggests "size", one edit away; a key further from all of them
    // gets the full list instead.
    std::size_t best = 3;
    for (std::string_view k : keys)
      if (std::size_t d = editDistance(key, k); d < best) {
        best = d;
        nearest = k;
      }
    std::string message = "unknown key " + inQuotes(key);
    if (!nearest.empty()) message += " (did you mean " + inQuotes(nearest) + "?)";
    else message += " (known keys: " + keyList(keys) + ")";
    problem(at(where, key), message);
  }
  return true;
}

bool JsonFileReader::list(const Json& v, const std::string& where, std::size_t most, const char* what) {
  if (!v.is_array()) {
    problem(where, std::string("expected a list of ") + what + ", found " + engine::detail::jsonTypeName(v));
    return false;
  }
  // A list over the limit is refused whole, not cut short, so the caller should read no items
  // after false.
  if (v.size() > most) {
    problem(where, "too many " + std::string(what) + ": " + std::to_string(v.size()) + " (at most " + std::to_string(most) + ")");
    return false;
  }
  return true;
}

const Json* JsonFileReader::field(const Json& obj, const std::string& where, const char* key, bool required, const char* what) {
  if (obj.is_object())
    if (auto it = obj.find(key); it != obj.end()) return &*it;
  // Only an object can lack a key: for other values this returns null without a problem, even when
  // the key is required.
  if (required && obj.is_object())
    problem(at(where, key), what != nullptr ? std::string("missing: ") + what + " is required" : "missing: this key is required");
  return nullptr;
}

bool JsonFileReader::number(const Json& v, const std::string& where, float& out, NumberRule rule) {
  double d = 0.0;
  if (!v.is_number()) {
    problem(where, "expected a number, found " + engine::detail::jsonTypeName(v));
    return false;
  }
  d = v.get<double>();
  // Checked while the value is still a double, so that nothing infinite or oversized reaches the
  // narrowing cast below.
  if (!std::isfinite(d) || std::fabs(d) > NumberRule::kLargest) {
    problem(where, "the number " + numberText(d) + " is out of range (at most " + numberText(NumberRule::kLargest) + " in size)");
    return false;
  }
  if (!rule.allows(d)) {
    problem(where, "must be " + rule.describe() + ", found " + numberText(d));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool JsonFileReader::number(const Json& obj, const std::string& where, const char* key, float& out, NumberRule rule) {
  const Json* v = field(obj, where, key, kOptional);
  return v != nullptr && number(*v, at(where, key), out, rule);
}

bool JsonFileReader::vec2(const Json& v, const std::string& where, engine::Vec2& out, NumberRule rule) {
  if (!v.is_array() || v.size() != 2) {
    problem(where, "expected [x, z], a list of 2 numbers, found " +
                       (v.is_array() ? "a list of " + std::to_string(v.size()) : engine::detail::jsonTypeName(v)));
    return false;
  }
  engine::Vec2 read = out;
  // The single & runs both calls where && would stop at the first failure, so ["a", "b"] reports
  // two problems. Reading into a copy keeps `out` from being half changed when only one number is
  // good.
  const bool ok = number(v[0], at(where, std::size_t{0}), read.x, rule) & number(v[1], at(where, std::size_t{1}), read.y, rule);
  if (ok) out = read;
  return ok;
}

bool JsonFileReader::vec2(const Json& obj, const std::string& where, const char* key, engine::Vec2& out, bool required,
                          NumberRule rule, const char* what) {
  const Json* v = field(obj, where, key, required, what);
  return v != nullptr && vec2(*v, at(where, key), out, rule);
}

bool JsonFileReader::vec3(const Json& obj, const std::string& where, const char* key, engine::Vec3& out, NumberRule rule) {
  const Json* v = field(obj, where, key, kOptional);
  if (v == nullptr) return false;
  const std::string here = at(where, key);
  if (!v->is_array() || v->size() != 3) {
    problem(here, "expected [x, y, z], a list of 3 numbers, found " +
                      (v->is_array() ? "a list of " + std::to_string(v->size()) : engine::detail::jsonTypeName(*v)));
    return false;
  }
  engine::Vec3 read = out;
  const bool ok = number((*v)[0], at(here, std::size_t{0}), read.x, rule) & number((*v)[1], at(here, std::size_t{1}), read.y, rule) &
                  number((*v)[2], at(here, std::size_t{2}), read.z, rule);
  if (ok) out = read;
  return ok;
}

bool JsonFileReader::text(const Json& obj, const std::string& where, const char* key, std::string& out, bool required, const char* what) {
  const Json* v = field(obj, where, key, required, what);
  if (v == nullptr) return false;
  if (!v->is_string()) {
    problem(at(where, key), "expected text, found " + engine::detail::jsonTypeName(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool JsonFileReader::boolean(const Json& obj, const std::string& where, const char* key, bool& out) {
  const Json* v = field(obj, where, key, kOptional);
  if (v == nullptr) return false;
  // Nothing is converted: the number 1 or the quoted text "true" is a problem, not true.
  if (!v->is_boolean()) {
    problem(at(where, key), "expected true or false, found " + engine::detail::jsonTypeName(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

void JsonFileReader::problem(const std::string& where, const std::string& what) { problems_.push_back({file_, where, what}); }

std::string JsonFileReader::at(const std::string& where, std::string_view key) {
  // The key goes through jsonPointerStep first, because a raw slash in it would read as one more
  // level of the path.
  return where + "/" + printable(engine::jsonPointerStep(key));
}

std::string JsonFileReader::at(const std::string& where, std::size_t index) { return where + "/" + std::to_string(index); }

std::string JsonFileReader::printable(std::string_view text, std::size_t most) { return engine::printableText(text, most); }
