#pragma once
// Shared variables: data assets holding one value that any component reads or writes;
// every reader sees a write at once.
//
// See examples/events.cpp.
#include "engine/binding/Asset.h"

namespace engine {

template <class T>
class Variable : public Asset {
public:
  using ValueType = T;
  const T& get() const { return value_; }
  void set(const T& value) { value_ = value; }

  template <class Self>
  static void describe(TypeBuilder<Self>& t) {
    t.field("value", &Variable::value_);
  }

private:
  T value_{};
};

// Shared constants: one designer-set value, read-only while the game runs.
template <class T>
class Constant : public Asset {
public:
  using ValueType = T;
  const T& get() const { return value_; }
  // For whoever loads designer data.
  void setInitialValue(const T& value) { value_ = value; }

  template <class Self>
  static void describe(TypeBuilder<Self>& t) {
    t.field("value", &Constant::value_);
  }

private:
  T value_{};
};

}  // namespace engine
