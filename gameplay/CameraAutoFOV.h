#pragma once
// Keeps the main camera's horizontal view the same on every screen shape: the vertical
// field of view is chosen so that the camera shows as much width as it would with
// referenceVerticalFOV on a screen of referenceAspectRatio (width over height).
//
//   fit.referenceVerticalFOV = 60;  fit.referenceAspectRatio = 9.0f / 16.0f;
//   // on a 9:19.5 phone the main camera gets 70.26 degrees, on a 3:4 tablet 46.83
//
// The fit is made at creation; a screen that changes shape later (a window resized, a
// phone turned) is fitted again in the frame that sees the new shape.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CameraAutoFOV final : public engine::Component {
  ENGINE_COMPONENT(CameraAutoFOV, engine::Component)

public:
  float referenceVerticalFOV = 60.0f;
  float referenceAspectRatio = 0.5625f;

  // The vertical field of view, degrees, that shows the reference width at `aspect`.
  static float FitVerticalFOV(float referenceVerticalFOV, float referenceAspectRatio, float aspect);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  static void describe(engine::TypeBuilder<CameraAutoFOV>& t) {
    t.field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV)
        .field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio);
  }

private:
  // Fits the main camera when its shape differs from the last one fitted.
  void Fit();

  float fittedAspect_ = 0.0f;  // the main camera's aspect at the last fit
};
