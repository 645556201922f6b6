#pragma once
// Puts a prop with its own skeleton (a pack, a gun, a scythe) on a character: before its
// first frame every bone of the prop moves onto the character's joint of the same name,
// found at any depth, and sits there at zero offset, so the prop follows the poses. Parts
// with a mesh renderer stay where they are in the prop, under their bones. A moved bone is
// renamed "<prop root>_<bone>", so a second search by the bone's name finds the joint.
//
//   { "component": "AttachRig", "_parentJoint": "Buster/Rig", "_prop": "Buster/Gun" }
//
// A bone with no such joint stays in place, with a warning line naming this component's
// object and the bone; the prop root takes part like any bone.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class AttachRig final : public engine::Component {
  ENGINE_COMPONENT(AttachRig, engine::Component)

public:
  engine::Ref<engine::Transform> _parentJoint;  // the character skeleton's root
  engine::Ref<engine::Transform> _prop;         // the prop's root

  void onFirstFrame() override;

  static void describe(engine::TypeBuilder<AttachRig>& t) {
    t.field("_parentJoint", &AttachRig::_parentJoint).field("_prop", &AttachRig::_prop);
  }
};
