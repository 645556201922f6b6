#pragma once
// A collider's field that tells the physics when it is given a new value, so that a
// collider nobody changes is never checked. It reads as the value itself: a vector field
// is the vector (glm's operators and functions take it as one), a number or flag field
// converts to its value.
//
//   box.size = {2, 1, 1};          // noticed
//   box.size.x = 2;                // NOT noticed until Physics::syncTransforms(): assign whole values
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/FieldTraits.h"

namespace engine {

class Collider;

namespace detail {
// Defined with the collider: tells its physics that its shape is to be computed again.
void noteShapeFieldChanged(Collider& owner);

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) == 0;
}
}  // namespace detail

template <class T, bool = std::is_class_v<T>>
class ShapeField;

// Vectors.
template <class T>
class ShapeField<T, true> : public T {
public:
  ShapeField(Collider& owner, const T& value) : T(value), owner_(&owner) {}
  ShapeField(const ShapeField&) = default;
  ShapeField& operator=(const ShapeField& other) { return *this = other.value(); }
  ShapeField& operator=(const T& value) {
    const bool same = detail::sameBits(this->value(), value);
    static_cast<T&>(*this) = value;
    if (!same) detail::noteShapeFieldChanged(*owner_);
    return *this;
  }
  // Changing it in place would go unnoticed: assign a whole value instead.
  template <class U>
  ShapeField& operator+=(const U&) = delete;
  template <class U>
  ShapeField& operator-=(const U&) = delete;
  template <class U>
  ShapeField& operator*=(const U&) = delete;
  template <class U>
  ShapeField& operator/=(const U&) = delete;

  const T& value() const { return *this; }

private:
  Collider* owner_;
};

// Numbers and flags.
template <class T>
class ShapeField<T, false> {
public:
  ShapeField(Collider& owner, T value) : value_(value), owner_(&owner) {}
  ShapeField(const ShapeField&) = default;
  ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
  ShapeField& operator=(const T& value) {
    const bool same = detail::sameBits(value_, value);
    value_ = value;
    if (!same) detail::noteShapeFieldChanged(*owner_);
    return *this;
  }
  operator const T&() const { return value_; }
  const T& value() const { return value_; }

private:
  T value_;
  Collider* owner_;
};

// In designer data and clones, as the value it holds.
template <class T, bool B>
struct FieldTraits<ShapeField<T, B>, void> {
  static void remap(ShapeField<T, B>&, const RefRemapper&) {}
  static bool read(ShapeField<T, B>& out, const Json& v, DataReader& reader, const std::string& where) {
    T value = out.value();
    if (!FieldTraits<T>::read(value, v, reader, where)) return false;
    out = value;
    return true;
  }
  static void write(const ShapeField<T, B>& field, Json& out) { FieldTraits<T>::write(field.value(), out); }
};

}  // namespace engine
