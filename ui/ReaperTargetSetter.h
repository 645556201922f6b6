#pragma once
// Points an interface element that follows the world at the current level's reaper: the
// reaper is cloned inside the level at the bed's reaper spot, which scene data cannot name,
// so on the reaper's arrival this finds the bed of the level in play and hands its spot
// to the follower.
//
//   { "target": "Canvas/ReaperHealth#ReaperTargetSetter", "method": "SetTarget" }   // on reaperSpawn
//
// A level without a bed, or no level at all, leaves the follower as it was.
#include "engine/core/Component.h"
#include "shared/SharedObject.h"
#include "ui/UIScreenFromWorldTarget.h"

class ReaperTargetSetter final : public engine::Component {
  ENGINE_COMPONENT(ReaperTargetSetter, engine::Component)

public:
  engine::Ref<SharedObject> levelObject;
  engine::Ref<UIScreenFromWorldTarget> follower;

  void SetTarget();

  static void describe(engine::TypeBuilder<ReaperTargetSetter>& t);
};
