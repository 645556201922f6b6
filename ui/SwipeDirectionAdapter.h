#pragma once
// Turns a swipe's direction into the designer callback list for that way, so that scene
// data can give each way its own meaning (down closes a panel, the others do nothing):
//
//   { "component": "Vector2SignalListener", "event": "pausePanelSwiped", "response": { "entries": [
//       { "target": "Canvas/PausePanel#SwipeDirectionAdapter", "method": "OnSwipe" } ] } }
//
// The way is the direction's main axis and sign ((0, -1) is down); a zero direction, or
// one with equal sides, is none.
#include "engine/binding/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class SwipeDirectionAdapter final : public engine::Component {
  ENGINE_COMPONENT(SwipeDirectionAdapter, engine::Component)

public:
  engine::CallbackList onUp;
  engine::CallbackList onDown;
  engine::CallbackList onLeft;
  engine::CallbackList onRight;

  void OnSwipe(engine::Vec2 direction);

  static void describe(engine::TypeBuilder<SwipeDirectionAdapter>& t) {
    t.field("onUp", &SwipeDirectionAdapter::onUp)
        .field("onDown", &SwipeDirectionAdapter::onDown)
        .field("onLeft", &SwipeDirectionAdapter::onLeft)
        .field("onRight", &SwipeDirectionAdapter::onRight)
        .method("OnSwipe", &SwipeDirectionAdapter::OnSwipe);
  }
};
