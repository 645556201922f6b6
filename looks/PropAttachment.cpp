/*
 * Adds an AttachRig to the character and hands it the skeleton and prop as references.
 */
#include "looks/PropAttachment.h"

#include "util/AttachRig.h"

void attachProp(engine::SceneObject& character, engine::Transform& skeleton, engine::Transform& prop) {
  auto& rig = character.addComponent<AttachRig>();
  rig._parentJoint = engine::Ref<engine::Transform>(skeleton);
  rig._prop = engine::Ref<engine::Transform>(prop);
}
