#pragma once
// Widens the main camera's vertical field of view, where the screen's shape needs it, so
// that the whole floor of the level stands inside the picture and below the interface's
// top band.
//
// The horizontal view is kept the same on every shape (CameraAutoFOV), which on a tall
// phone leaves room above and below the floor; on a wider screen (a 9:16 phone, a 3:4
// tablet, a window made wide) the same width leaves too little height, and the far end of
// the floor, where the bed stands, would go under the level label or off the screen. This
// component only ever widens what CameraAutoFOV chose, never narrows it, so tall phones
// keep their picture.
//
// The fit is made from the camera's pose at its first frame (the level view it comes back
// to after every zoom), for the top face of the active object named `floorName` (its
// collider's bounds), again whenever the shape, the floor or the chosen view changes.
// It runs after the ordinary per-frame components, after CameraAutoFOV's fit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UpdateOrder.h"
#include "engine/math/Types.h"
#include "engine/physics/Aabb.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class CameraKeepsFloorInView final : public engine::Component {
  ENGINE_COMPONENT(CameraKeepsFloorInView, engine::Component)

public:
  static constexpr int kUpdateOrder = engine::update_order::kDefault + 10;

  std::string floorName = "Floor";
  float topMargin = 0.12f;     // share of the screen's height kept clear at the top
  float bottomMargin = 0.03f;  // ... at the bottom
  float sideMargin = 0.03f;    // share of the screen's width kept clear on each side

  // The smallest vertical field of view, degrees, at which every corner of `floor`'s top
  // face, seen from `position` turned by `rotation`, falls inside the margins of a screen
  // of `aspect`; 0 when no corner is in front of the camera.
  static float NeededVerticalFOV(const engine::Aabb& floor, const engine::Vec3& position, const engine::Quat& rotation,
                                 float aspect, float topMargin, float bottomMargin, float sideMargin);

  void onFirstFrame() override;
  void onFrame() override;

  static void describe(engine::TypeBuilder<CameraKeepsFloorInView>& t) {
    t.field("floorName", &CameraKeepsFloorInView::floorName)
        .field("topMargin", &CameraKeepsFloorInView::topMargin)
        .field("bottomMargin", &CameraKeepsFloorInView::bottomMargin)
        .field("sideMargin", &CameraKeepsFloorInView::sideMargin);
  }

private:
  engine::Collider* findFloor();

  engine::Ref<engine::Collider> floor_;
  engine::Vec3 viewPosition_{0.0f};
  engine::Quat viewRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float fittedAspect_ = 0.0f;
  float chosenFov_ = 0.0f;  // the field of view as it stood before this component widened it
  float setFov_ = 0.0f;     // what this component set last
  engine::Aabb fittedFloor_{};
};
