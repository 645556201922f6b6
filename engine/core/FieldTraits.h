#pragma once
// How each kind of field takes part in cloning, copying and designer data. The member
// listing of a type (TypeBuilder) uses these traits for every field it lists:
// - copy: the value is assigned;
// - remap: references into a cloned hierarchy are pointed at the clone;
// - read / write: the value as designer data (JSON).
//
// Plain values, glm vectors, colours, strings, enums, references, vectors of any of these
// and structs that describe themselves (a static describe(TypeBuilder<S>&)) are supported.
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

using Json = nlohmann::json;

// Maps ids of objects inside a cloned hierarchy to the ids of their copies.
class RefRemapper {
public:
  virtual ~RefRemapper() = default;
  // The id of the copy, or the id itself when the object is outside the cloned hierarchy.
  virtual ObjectId map(ObjectId id) const = 0;
};

// What reading designer data needs from the one who loads it: references are written
// as names, which only the loader can resolve.
class DataReader {
public:
  virtual ~DataReader() = default;
  // Resolves a reference written in designer data; null with an error reported when the
  // name does not resolve to an object of the wanted type.
  virtual EngineObject* resolve(const Json& value, const TypeInfo* wanted, const std::string& where) = 0;
  // Reports a problem with the value at `where` (a JSON pointer or path).
  virtual void problem(const std::string& where, const std::string& what) = 0;
};

template <class T>
class TypeBuilder;

// A type that lists its own members: static void describe(TypeBuilder<T>&).
template <class T>
concept Describable = requires(TypeBuilder<T>& builder) { T::describe(builder); };

template <class T>
const TypeInfo& typeOf();

template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

namespace detail {
// Whether a finite double is within the range of the floating type T.
template <class T>
bool fitsFloat(double d) {
  return std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}
bool readNumber(const Json& v, double& out);
std::string jsonTypeName(const Json& v);
}  // namespace detail

// Plain arithmetic values.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void remap(T&, const RefRemapper&) {}
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) {
        reader.problem(where, "expected true or false, found " + detail::jsonTypeName(v));
        return false;
      }
      out = v.get<bool>();
      return true;
    } else {
      double d = 0.0;
      if (!detail::readNumber(v, d)) {
        reader.problem(where, "expected a number, found " + detail::jsonTypeName(v));
        return false;
      }
      if constexpr (std::is_integral_v<T>) {
        // Range first: converting a double the type cannot hold is undefined.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            !(d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) || d != std::trunc(d)) {
          reader.problem(where, "expected a whole number in range");
          return false;
        }
      } else if (!detail::fitsFloat<T>(d)) {
        reader.problem(where, "the number is out of range");
        return false;
      }
      out = static_cast<T>(d);
      return true;
    }
  }
  static Json write(const T& value) { return value; }
};

// Enumerations, written as their number.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void remap(T&, const RefRemapper&) {}
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    U raw{};
    if (!FieldTraits<U>::read(raw, v, reader, where)) return false;
    out = static_cast<T>(raw);
    return true;
  }
  static Json write(const T& value) { return static_cast<U>(value); }
};

template <>
struct FieldTraits<std::string> {
  static void remap(std::string&, const RefRemapper&) {}
  static bool read(std::string& out, const Json& v, DataReader& reader, const std::string& where) {
    if (!v.is_string()) {
      reader.problem(where, "expected text, found " + detail::jsonTypeName(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  static Json write(const std::string& value) { return value; }
};

namespace detail {
bool readFloats(float* out, int count, const Json& v, DataReader& reader, const std::string& where);
}

// Fixed-size float groups: vectors, quaternions (x, y, z, w) and colours (r, g, b, a).
template <class T>
  requires(std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
           std::is_same_v<T, Quat> || std::is_same_v<T, Color>)
struct FieldTraits<T> {
  static constexpr int kCount = static_cast<int>(sizeof(T) / sizeof(float));
  static void remap(T&, const RefRemapper&) {}
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    float values[4] = {0, 0, 0, 0};
    if (!detail::readFloats(values, kCount, v, reader, where)) return false;
    std::memcpy(static_cast<void*>(&out), values, sizeof(T));
    return true;
  }
  static Json write(const T& value) {
    float values[4] = {0, 0, 0, 0};
    std::memcpy(values, static_cast<const void*>(&value), sizeof(T));
    Json a = Json::array();
    for (int i = 0; i < kCount; ++i) a.push_back(values[i]);
    return a;
  }
};

// References: remapped into a clone; written in designer data as a name.
template <class T>
struct FieldTraits<Ref<T>> {
  static void remap(Ref<T>& ref, const RefRemapper& remapper) {
    if (ref.isAssigned()) ref.rebind(remapper.map(ref.id()));
  }
  static bool read(Ref<T>& out, const Json& v, DataReader& reader, const std::string& where) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    EngineObject* found = reader.resolve(v, &typeOf<T>(), where);
    if (found == nullptr) return false;
    out = Ref<T>(static_cast<T*>(found));
    return true;
  }
  static Json write(const Ref<T>& ref) {
    const T* target = ref.get();
    return target != nullptr ? Json(target->name()) : Json(nullptr);
  }
};

// Raw designer data, kept as written.
template <>
struct FieldTraits<Json> {
  static void remap(Json&, const RefRemapper&) {}
  static bool read(Json& out, const Json& v, DataReader&, const std::string&) {
    out = v;
    return true;
  }
  static Json write(const Json& value) { return value; }
};

// Lists of any supported kind.
template <class T>
struct FieldTraits<std::vector<T>> {
  static void remap(std::vector<T>& list, const RefRemapper& remapper) {
    for (auto& item : list) FieldTraits<T>::remap(item, remapper);
  }
  static bool read(std::vector<T>& out, const Json& v, DataReader& reader, const std::string& where) {
    if (!v.is_array()) {
      reader.problem(where, "expected a list, found " + detail::jsonTypeName(v));
      return false;
    }
    std::vector<T> items(v.size());
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i)
      ok = FieldTraits<T>::read(items[i], v[i], reader, where + "/" + std::to_string(i)) && ok;
    if (ok) out = std::move(items);
    return ok;
  }
  static Json write(const std::vector<T>& list) {
    Json a = Json::array();
    for (const auto& item : list) a.push_back(FieldTraits<T>::write(item));
    return a;
  }
};

}  // namespace engine
