#pragma once
// Moves, resets and turns a transform from designer callbacks. `target` is its own
// transform when none is set; the target's world position before the first frame is the
// start position that ResetStartPosition returns to, until SetStartPosition replaces it.
//
//   { "target": "Door#TransfomInspectorAdapter", "method": "RotateToLocal", "argument": [0, 90, 0] }
//
// Every argument is a 3D vector; rotations are Euler degrees.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class TransfomInspectorAdapter final : public engine::Component {
  ENGINE_COMPONENT(TransfomInspectorAdapter, engine::Component)

public:
  engine::Ref<engine::Transform> target;

  void SetStartPosition(engine::Vec3 position) { _startPosition = position; }
  void ResetStartPosition() { target->setPosition(_startPosition); }
  void ResetStartLocalPosition() { target->setLocalPosition(_startPosition); }
  void ResetPosition() { target->setPosition(engine::Vec3(0.0f)); }
  void ResetLocalPosition() { target->setLocalPosition(engine::Vec3(0.0f)); }
  void MoveTo(engine::Vec3 destination) { target->setPosition(destination); }
  void MoveToLocal(engine::Vec3 destination) { target->setLocalPosition(destination); }
  void ResetRotation();
  void ResetLocalRotation();
  void RotateTo(engine::Vec3 rotation);
  void RotateToLocal(engine::Vec3 rotation);

  void onFirstFrame() override;

  static void describe(engine::TypeBuilder<TransfomInspectorAdapter>& t);

private:
  engine::Vec3 _startPosition{0.0f};
};
