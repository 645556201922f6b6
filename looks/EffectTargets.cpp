/*
 * Both functions look up the effect component on the object itself and change nothing when it is
 * absent.
 */
#include "looks/EffectTargets.h"

#include "looks/MaterialCopyFollower.h"
#include "util/MaterialFloatPropertySetter.h"
#include "util/ShaderAnimator.h"

namespace effect_targets {

void handToAnimator(engine::SceneObject& object) {
  auto* animator = object.getComponent<ShaderAnimator>();
  if (animator == nullptr) return;
  // Added after the check, so an object without an animator gains no follower.
  auto& follower = object.addComponent<MaterialCopyFollower>();
  for (engine::MeshRenderer* r : object.getComponentsInChildren<engine::MeshRenderer>(true)) {
    follower.follow(*r);
    animator->AddRenderer(engine::Ref<engine::Renderer>(r));
  }
}

void handToSetter(engine::SceneObject& object, engine::MeshRenderer& renderer) {
  auto* setter = object.getComponent<MaterialFloatPropertySetter>();
  // A renderer that is already set is kept.
  if (setter != nullptr && !setter->renderer) setter->renderer = engine::Ref<engine::Renderer>(renderer);
}

}  // namespace effect_targets
