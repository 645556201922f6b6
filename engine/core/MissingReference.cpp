/*
 * Turns an exception that stopped a callback into one error line in the log. For a missing
 * reference, the address carried by the exception is matched against the fields of the context
 * object to name the one that was used. Other exceptions contribute their what() text instead.
 */
#include "engine/core/MissingReference.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// The name of the field of `owner` that stores the reference at `address`, or empty.
std::string fieldHolding(const EngineObject& owner, const void* address) {
  std::string found;
  owner.typeInfo().forEachField([&](const FieldInfo& f) {
    // The first match wins. A reference in a local variable or inside a vector's storage lies at
    // no field's address, so the name stays empty.
    if (found.empty() && f.address(&owner) == address) found = f.name;
  });
  return found;
}
}  // namespace

std::string describeMissingReference(const EngineObject* context, const MissingReference& error) {
  std::string text = "missing reference";
  std::string field;
  if (context != nullptr) {
    field = fieldHolding(*context, error.reference());
    text += " in " + context->typeInfo().name;
    if (const auto* c = dynamic_cast<const Component*>(context)) text += " on '" + c->object().name() + "'";
    else text += " '" + context->name() + "'";
  }
  text += ": ";
  // A full line reads: missing reference in Door on 'Gate': field 'target' is not assigned.
  text += field.empty() ? "a reference" : "field '" + field + "'";
  text += error.unassigned() ? " is not assigned" : " points at a destroyed object";
  return text;
}

void reportCallbackFailure(const EngineObject* context, const MissingReference& error) noexcept {
  // The function is noexcept, so an exception leaving it would end the program.
  try {
    Log::error(describeMissingReference(context, error));
  } catch (...) {
    // Logging itself failed (out of memory): nothing more can be said.
  }
}

void reportCallbackFailure(const EngineObject* context, const std::exception& error) noexcept {
  try {
    std::string text = std::string("a callback failed: ") + error.what();
    if (context != nullptr) {
      text += " in " + context->typeInfo().name;
      // Only a component adds its object's name; any other context is given by type alone.
      if (const auto* c = dynamic_cast<const Component*>(context)) text += " on '" + c->object().name() + "'";
    }
    Log::error(text);
  } catch (...) {
  }
}

}  // namespace engine
