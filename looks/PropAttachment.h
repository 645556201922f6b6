#pragma once
// Puts a prop (a pack, a blaster, a scythe: a joint of its own with its mesh parts under
// it) on the character's skeleton by the rig attachment, which moves the prop's joint onto
// the skeleton's joint of the same name before the character's first frame.
//
//   attachProp(object(), body, LookKit::addPivot(root, "BusterBlaster", Vec3(0.0f)));
//
// Keep the prop outside the skeleton until then, so that the search finds the character's
// joint and not the prop's own.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void attachProp(engine::SceneObject& character, engine::Transform& skeleton, engine::Transform& prop);
