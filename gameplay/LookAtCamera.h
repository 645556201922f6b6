#pragma once
// Keeps its object facing the main camera (a billboard for labels and bars in the world),
// after everything else has moved in the frame. KeepOriginalRotation also applies the
// rotation the object had before its first frame, and additionalRotation (Euler degrees)
// comes last, both about the object's own axes.
//
//   billboard.additionalRotation = {0, 180, 0};   // a quad whose face looks along -z
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class LookAtCamera final : public engine::Component {
  ENGINE_COMPONENT(LookAtCamera, engine::Component)

public:
  engine::Vec3 worldUp{0.0f, 1.0f, 0.0f};
  bool KeepOriginalRotation = false;
  engine::Vec3 additionalRotation{0.0f};

  void onFirstFrame() override;
  void onLateFrame() override;

  static void describe(engine::TypeBuilder<LookAtCamera>& t) {
    t.field("worldUp", &LookAtCamera::worldUp)
        .field("KeepOriginalRotation", &LookAtCamera::KeepOriginalRotation)
        .field("additionalRotation", &LookAtCamera::additionalRotation)
        .field("_original", &LookAtCamera::_original);
  }

private:
  engine::Quat _original = engine::identityRotation();
};
