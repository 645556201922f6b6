#pragma once
// How each kind of field takes part in cloning, copying and designer data. The member
// listing of a type (TypeBuilder) uses these traits for every field it lists:
// - copy: the value is assigned;
// - remap: references into a cloned hierarchy are pointed at the clone;
// - read / write: the value as designer data (JSON); write replaces whatever its `out` held.
//
// The JSON library is only declared here (json_fwd.hpp): this header reaches nearly every
// file of the game, and each trait does its work on JSON values through the helpers of
// detail, compiled once in FieldTraits.cpp. A file that builds or reads JSON values
// itself includes <nlohmann/json.hpp>.
//
// Plain values, glm vectors, colours, strings, enums, references, vectors of any of these
// and structs that describe themselves (a static describe(TypeBuilder<S>&)) are supported.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json_fwd.hpp>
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
  // The place `where` as a whole JSON pointer, for a message that names a second place. A
  // reader may hand field readers places relative to the field being read (so that nothing
  // is put into words unless a problem is reported); one that does not gives `where` back.
  virtual std::string fullPointer(const std::string& where) const { return where; }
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
bool readBool(bool& out, const Json& v, DataReader& reader, const std::string& where);
std::string jsonTypeName(const Json& v);
bool isNull(const Json& v);
bool isArray(const Json& v);
bool isObject(const Json& v);
std::size_t arraySize(const Json& v);
const Json& arrayItem(const Json& v, std::size_t index);
// The value under `key` of the object `v`, or null when it has none.
const Json* findMember(const Json& v, const std::string& key);

// Each writer replaces whatever `out` held.
void writeNull(Json& out);
void writeBool(Json& out, bool value);
void writeInteger(Json& out, std::int64_t value);
void writeUnsigned(Json& out, std::uint64_t value);
void writeFloat(Json& out, double value);
void writeText(Json& out, const std::string& value);
void writeFloats(Json& out, const float* values, int count);
void writeEmptyArray(Json& out);
void writeEmptyObject(Json& out);
// A new null item at the end of the list `list`, to be written in place.
Json& appendItem(Json& list);
// The value under `key` of the object `object`, made null when it is new.
Json& memberSlot(Json& object, const std::string& key);
}  // namespace detail

// Plain arithmetic values.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void remap(T&, const RefRemapper&) {}
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
      return detail::readBool(out, v, reader, where);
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
  // As the JSON library keeps each kind: flags, signed and unsigned whole numbers, doubles.
  static void write(const T& value, Json& out) {
    if constexpr (std::is_same_v<T, bool>) detail::writeBool(out, value);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) detail::writeInteger(out, static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<T>) detail::writeUnsigned(out, static_cast<std::uint64_t>(value));
    else detail::writeFloat(out, static_cast<double>(value));
  }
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
  static void write(const T& value, Json& out) { FieldTraits<U>::write(static_cast<U>(value), out); }
};

template <>
struct FieldTraits<std::string> {
  static void remap(std::string&, const RefRemapper&) {}
  static bool read(std::string& out, const Json& v, DataReader& reader, const std::string& where);
  static void write(const std::string& value, Json& out) { detail::writeText(out, value); }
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
  static void write(const T& value, Json& out) {
    float values[4] = {0, 0, 0, 0};
    std::memcpy(values, static_cast<const void*>(&value), sizeof(T));
    detail::writeFloats(out, values, kCount);
  }
};

// References: remapped into a clone; written in designer data as a name.
template <class T>
struct FieldTraits<Ref<T>> {
  static void remap(Ref<T>& ref, const RefRemapper& remapper) {
    if (ref.isAssigned()) ref.rebind(remapper.map(ref.id()));
  }
  static bool read(Ref<T>& out, const Json& v, DataReader& reader, const std::string& where) {
    if (detail::isNull(v)) {
      out.reset();
      return true;
    }
    EngineObject* found = reader.resolve(v, &typeOf<T>(), where);
    if (found == nullptr) return false;
    out = Ref<T>(static_cast<T*>(found));
    return true;
  }
  static void write(const Ref<T>& ref, Json& out) {
    const T* target = ref.get();
    if (target != nullptr) detail::writeText(out, target->name());
    else detail::writeNull(out);
  }
};

// Raw designer data, kept as written.
template <>
struct FieldTraits<Json> {
  static void remap(Json&, const RefRemapper&) {}
  static bool read(Json& out, const Json& v, DataReader& reader, const std::string& where);
  static void write(const Json& value, Json& out);
};

namespace detail {
// Reads item `index` of a list from `item` (FieldTraits<std::vector<T>>::readItem).
using ListItemReader = bool (*)(void* list, std::size_t index, const Json& item, DataReader& reader, const std::string& where);
// Reads the list `v` into `list`, which `resize` makes as long as `v` first; every item is
// read (each fault reported at where/index) and the result says whether all were good.
// One loop for every kind of list (TypeInfo.cpp), where a loop per kind made the browser's
// program larger.
bool readList(void* list, void (*resize)(void*, std::size_t), ListItemReader readItem, const Json& v, DataReader& reader,
              const std::string& where);
}  // namespace detail

// Lists of any supported kind.
template <class T>
struct FieldTraits<std::vector<T>> {
  static void remap(std::vector<T>& list, const RefRemapper& remapper) {
    for (auto& item : list) FieldTraits<T>::remap(item, remapper);
  }
  static bool read(std::vector<T>& out, const Json& v, DataReader& reader, const std::string& where) {
    std::vector<T> items;
    if (!detail::readList(&items, &resizeList, &readItem, v, reader, where)) return false;
    out = std::move(items);
    return true;
  }
  static void write(const std::vector<T>& list, Json& out) {
    detail::writeEmptyArray(out);
    for (const auto& item : list) FieldTraits<T>::write(item, detail::appendItem(out));
  }

  static void resizeList(void* list, std::size_t count) { static_cast<std::vector<T>*>(list)->resize(count); }
  static bool readItem(void* list, std::size_t index, const Json& item, DataReader& reader, const std::string& where) {
    auto& items = *static_cast<std::vector<T>*>(list);
    if constexpr (std::is_same_v<T, bool>) {
      bool value = false;
      if (!FieldTraits<bool>::read(value, item, reader, where)) return false;
      items[index] = value;
      return true;
    } else {
      return FieldTraits<T>::read(items[index], item, reader, where);
    }
  }
};

}  // namespace engine
