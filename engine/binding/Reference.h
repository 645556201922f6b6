#pragma once
// A field that resolves either to a constant of its own or to a shared variable, as scene
// data chooses.
//
//   IntRef currentLevel;                 // { "variable": "currentLevel" } in scene data
//   int v = currentLevel.get();
//   currentLevel.set(v + 1);             // writes the variable (or the constant)
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

template <class Var>
struct Reference {
  using ValueType = typename Var::ValueType;

  bool useConstant = true;
  ValueType constant{};
  Ref<Var> variable;

  ValueType get() const { return useConstant ? constant : variable->get(); }
  void set(const ValueType& value) {
    if (useConstant) constant = value;
    else variable->set(value);
  }
  void bindTo(Var& v) {
    useConstant = false;
    variable = Ref<Var>(v);
  }

  static void describe(TypeBuilder<Reference>& t) {
    t.field("useConstant", &Reference::useConstant).field("constant", &Reference::constant).field("variable", &Reference::variable);
  }
};

}  // namespace engine
