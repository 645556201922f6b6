/*
 * Works in one pass over a flat list of the prop's transforms and keeps no state, so afterwards
 * only the new parent links make the prop follow.
 */
#include "util/AttachRig.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "util/TransformExtension.h"

void AttachRig::onFirstFrame() {
  engine::Transform* skeleton = _parentJoint.get();
  engine::Transform* prop = _prop.get();
  if (skeleton == nullptr || prop == nullptr) return;
  // Collected before anything moves: moving a bone takes it out of the prop's hierarchy.
  const std::vector<engine::Transform*> bones = prop->object().getComponentsInChildren<engine::Transform>(true);
  for (engine::Transform* bone : bones) {
    engine::SceneObject& part = bone->object();
    if (part.getComponent<engine::MeshRenderer>() != nullptr) continue;
    engine::Transform* joint = TransformExtension::FindDeep(*skeleton, part.name());
    if (joint == nullptr) {
      engine::Log::warning("[" + object().name() + "] Missing prop joint (" + part.name() + ") in main");
      continue;
    }
    // Renamed before the move, since under the joint the old name would be a second match for
    // FindDeep. In a prop named Gun, Hand becomes Gun_Hand.
    part.setName(prop->object().name() + "_" + part.name());
    bone->setParent(joint, true);
    // Only position and rotation are reset; the local scale stays as setParent left it.
    bone->setLocalPosition(engine::Vec3(0.0f));
    bone->setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}
