#pragma once
// Hands the renderers a look has just made to the material effects on its object, which
// were set up before the look existed: a ShaderAnimator gets every mesh renderer of the
// object and its descendants (its own search may have run before they were there), whose
// own copies then keep following their shared materials' colours (MaterialCopyFollower),
// and a property setter without a renderer gets the one given.
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace effect_targets {

void handToAnimator(engine::SceneObject& object);
void handToSetter(engine::SceneObject& object, engine::MeshRenderer& renderer);

}  // namespace effect_targets
