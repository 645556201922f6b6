#pragma once
// Raises onSwipe with a unit direction, (0, 1) up, (0, -1) down, (1, 0) right or (-1, 0)
// left, when a finger has gone more than SWIPE_THRESHOLD pixels along its main axis from
// the reference position. The reference is set where a finger goes down and moves on
// after each swipe, so a long drag makes a series of swipes; with detectSwipeAfterRelease
// a drag is judged once, from where it began to where the finger lifted. All fingers share
// one reference position.
//
// Distances are pixels of the interface the detector sits in: on an object under a canvas,
// canvas units (the canvas's reference pixels, 812 from bottom to top whatever the screen),
// so that a swipe is as long on a 3x phone as on a 1x one; elsewhere, screen pixels. A
// finger that went down before the detector was enabled (held while a panel came up) is
// not judged: its lift is no swipe from wherever the last finger began.
//
//   swipe.onSwipe = Ref<Vector2Signal>(swiped);   // raised with the direction
//   // a 20 px move raises nothing; 21 px up raises (0, 1)
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "shared/Vector2Signal.h"

class SwipeDetector final : public engine::Component {
  ENGINE_COMPONENT(SwipeDetector, engine::Component)

public:
  bool detectSwipeAfterRelease = false;
  float SWIPE_THRESHOLD = 20.0f;
  engine::Ref<Vector2Signal> onSwipe;

  void onFrame() override;
  void onDisable() override { sawBegin_ = false; }

  static void describe(engine::TypeBuilder<SwipeDetector>& t) {
    t.field("fingerDownPos", &SwipeDetector::fingerDownPos)
        .field("fingerUpPos", &SwipeDetector::fingerUpPos)
        .field("detectSwipeAfterRelease", &SwipeDetector::detectSwipeAfterRelease)
        .field("SWIPE_THRESHOLD", &SwipeDetector::SWIPE_THRESHOLD)
        .field("onSwipe", &SwipeDetector::onSwipe);
  }

private:
  void DetectSwipe();
  void OnSwipe(engine::Vec2 direction);

  engine::Vec2 fingerDownPos{0.0f};
  engine::Vec2 fingerUpPos{0.0f};
  bool sawBegin_ = false;  // a finger went down since the detector was enabled
};
