#pragma once
// Makes its object follow a target's world pose one frame late, for trailing effects.
// The pose is applied in the per-frame step from what was recorded after all updates of
// the previous frame, so the follower shows where the target was a frame ago whatever
// order the target moves in. The object leaves its parent before its first frame (keeping
// its world pose) and destroys itself in the frame it finds its target gone.
//
//   trail.target = Ref<Transform>(ghost.transform());
//   // the object's local rotation before its first frame stays on top of the target's
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class FollowLastFramesLateUpdate final : public engine::Component {
  ENGINE_COMPONENT(FollowLastFramesLateUpdate, engine::Component)

public:
  engine::Ref<engine::Transform> target;

  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

  static void describe(engine::TypeBuilder<FollowLastFramesLateUpdate>& t) {
    t.field("target", &FollowLastFramesLateUpdate::target)
        .field("rotationOffset", &FollowLastFramesLateUpdate::rotationOffset)
        .field("lastFramePos", &FollowLastFramesLateUpdate::lastFramePos)
        .field("lastFrameRot", &FollowLastFramesLateUpdate::lastFrameRot);
  }

private:
  engine::Quat rotationOffset = engine::identityRotation();
  engine::Vec3 lastFramePos{0.0f};
  // Nothing recorded yet: all four components 0, which counts as no rotation.
  engine::Quat lastFrameRot{0.0f, 0.0f, 0.0f, 0.0f};
};
