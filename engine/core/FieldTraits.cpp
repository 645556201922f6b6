#include "engine/core/FieldTraits.h"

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
  return std::isfinite(out);
}

bool readFloats(float* out, int count, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_array() || v.size() != static_cast<std::size_t>(count)) {
    reader.problem(where, "expected a list of " + std::to_string(count) + " numbers, found " + jsonTypeName(v));
    return false;
  }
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
