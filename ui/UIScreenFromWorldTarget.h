#pragma once
// Keeps an interface element over a point of the 3D world: every frame, after all
// per-frame updates have moved the world (so the element never lags a frame behind its
// target), it projects target + worldOffset through the main camera and puts the
// element's anchored position there, plus screenOffset in canvas units.
//
//   follow.worldOffset = {0, 2.2f, 0};     // above the head
//   follow.screenOffset = {0, 24, 0};      // and a little higher on screen
//   follow.SetTargetTransform(Ref<Transform>(reaper.transform()));
//
// The element is expected at the centre anchor of a canvas covering the whole screen:
// the anchored position is measured from the screen's centre. Without a target (or when
// it is destroyed), a rectangle or a canvas, the element stays where it is.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIScreenFromWorldTarget final : public engine::Component {
  ENGINE_COMPONENT(UIScreenFromWorldTarget, engine::Component)

public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 worldOffset{0.0f, 0.0f, 0.0f};
  engine::Vec3 screenOffset{0.0f, 0.0f, 0.0f};

private:
  engine::Ref<engine::Camera> cam;

public:
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Image> img;

  void SetTargetObject(engine::Ref<engine::SceneObject> target);
  void SetTargetTransform(engine::Ref<engine::Transform> targetTransform);

  // Where the element goes for the current target, camera and screen, in canvas units
  // from the screen's centre.
  engine::Vec2 placement() const;

  void onFirstFrame() override;
  void onLateFrame() override;

  static void describe(engine::TypeBuilder<UIScreenFromWorldTarget>& t);
};
