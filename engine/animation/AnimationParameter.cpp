/*
 * Gives each parameter kind a lower-case word as a static literal, with a fallback for values
 * outside the enumeration.
 */
#include "engine/animation/AnimationParameter.h"

namespace engine {

const char* parameterKindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Trigger: return "trigger";
    case ParameterKind::Bool: return "bool";
    case ParameterKind::Int: return "int";
    case ParameterKind::Float: return "float";
  }
  return "unknown kind";
}

}  // namespace engine
