/*
 * Connects a component to its scene object and world: name and world come from the object,
 * routines run in the world's scheduler, and enabling or disabling it is passed on to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
void Component::setName(std::string name) { object_->setName(std::move(name)); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy() && !object_->isTemplate();
}

void Component::setEnabled(bool enabled) {
  // Setting the value it already has ends here, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world().noteHierarchyChange();
  // Must follow the change of enabled_, which it reads, and precede sync, which then sees the
  // current live flag.
  updateLive();
  object_->world().sync(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_->isLive()) return {};  // an inactive object runs no routines
  return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Component::stopAllRoutines() { world().routines().stopAll(*this); }

void Component::onTriggerContact(Collider& /*other*/) {}
void Component::onAfterRender(const RenderTexture& /*source*/, RenderTexture& /*destination*/) {}

}  // namespace engine
