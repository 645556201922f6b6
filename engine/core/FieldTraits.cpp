/*
 * Converts between JSON values and plain C++ values for the field traits. The typed readers check
 * the kind of value first; on a mismatch they report it through the DataReader at the given place
 * and return false. readNumber alone reports nothing, leaving the wording to its caller. Writers
 * replace what they are given, while appendItem and memberSlot return references through which
 * nested values are filled in place.
 */
#include "engine/core/FieldTraits.h"

#include <nlohmann/json.hpp>

namespace engine::detail {

std::string jsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unreadable value";
  }
}

bool readNumber(const Json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  // An infinity or NaN fails here, after out has already been overwritten.
  return std::isfinite(out);
}

bool readBool(bool& out, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_boolean()) {
    reader.problem(where, "expected true or false, found " + jsonTypeName(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool isNull(const Json& v) { return v.is_null(); }
bool isArray(const Json& v) { return v.is_array(); }
bool isObject(const Json& v) { return v.is_object(); }
// Meant for a value known to be a list: null has size 0, but a number or text has size 1.
std::size_t arraySize(const Json& v) { return v.size(); }
// The index is not checked and must be below arraySize.
const Json& arrayItem(const Json& v, std::size_t index) { return v[index]; }

const Json* findMember(const Json& v, const std::string& key) {
  // For a value that is not an object, find gives end(), so the result is null.
  const auto it = v.find(key);
  return it != v.end() ? &*it : nullptr;
}

void writeNull(Json& out) { out = nullptr; }
void writeBool(Json& out, bool value) { out = value; }
void writeInteger(Json& out, std::int64_t value) { out = value; }
void writeUnsigned(Json& out, std::uint64_t value) { out = value; }
void writeFloat(Json& out, double value) { out = value; }
void writeText(Json& out, const std::string& value) { out = value; }

void writeFloats(Json& out, const float* values, int count) {
  out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(values[i]);
}

void writeEmptyArray(Json& out) { out = Json::array(); }
void writeEmptyObject(Json& out) { out = Json::object(); }

Json& appendItem(Json& list) {
  // The reference returned holds only until the next append, which may move the items.
  list.push_back(nullptr);
  return list.back();
}

Json& memberSlot(Json& object, const std::string& key) { return object[key]; }

bool readFloats(float* out, int count, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_array() || v.size() != static_cast<std::size_t>(count)) {
    reader.problem(where, "expected a list of " + std::to_string(count) + " numbers, found " + jsonTypeName(v));
    return false;
  }
  // Stops at the first bad item, with earlier ones already stored: for count 3 and [1, 2, 1e39],
  // out gets 1 and 2, and where/2 is reported because the largest float is about 3.4e38.
  for (int i = 0; i < count; ++i) {
    double d = 0.0;
    if (!readNumber(v[static_cast<std::size_t>(i)], d)) {
      reader.problem(where + "/" + std::to_string(i), "expected a number");
      return false;
    }
    if (!fitsFloat<float>(d)) {
      reader.problem(where + "/" + std::to_string(i), "the number is out of range");
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace engine::detail

namespace engine {

bool FieldTraits<std::string>::read(std::string& out, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_string()) {
    reader.problem(where, "expected text, found " + detail::jsonTypeName(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool FieldTraits<Json>::read(Json& out, const Json& v, DataReader&, const std::string&) {
  out = v;
  return true;
}

void FieldTraits<Json>::write(const Json& value, Json& out) { out = value; }

}  // namespace engine
