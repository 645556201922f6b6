/*
 * Blends linearly from the value that begin() reads to the given end; begin() must run before
 * write().
 */
#include "engine/tween/FloatTween.h"

#include <utility>

#include "engine/core/MissingReference.h"

namespace engine {

FloatTween::FloatTween(ObjectId target, Getter getter, Setter setter, float to, float duration)
    : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

bool FloatTween::begin(EngineObject& target) {
  return runGuarded(context(target), [this] { from_ = getter_(); });
}

bool FloatTween::write(EngineObject& target, float eased) {
  // At the end to_ is used directly, because from_ + (to_ - from_) can round to a different value.
  const float value = eased == 1.0f ? to_ : from_ + (to_ - from_) * eased;
  return runGuarded(context(target), [this, value] { setter_(value); });
}

}  // namespace engine
