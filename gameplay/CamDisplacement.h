#pragma once
// The level camera stands still and moves only to zoom: toward the bed when the reaper
// comes, onto the place of a catch, and closer at the win. A zoom glides toward its target
// (each frame covers a share of the remaining way and the last 0.1 snaps) and, once the
// camera is far enough from where it started, turns smoothly toward what it zooms on.
#include "engine/core/Component.h"
#include "shared/FixedFloat.h"
#include "shared/SharedVector3.h"

class CamDisplacement final : public engine::Component {
  ENGINE_COMPONENT(CamDisplacement, engine::Component)

public:
  engine::Ref<SharedVector3> bedPos;
  engine::Ref<SharedVector3> ghostDeathPos;
  engine::Ref<FixedFloat> camSpeed;
  engine::Ref<FixedFloat> bedCamSpeed;
  engine::Ref<FixedFloat> ghostCamSpeed;

  void ZoomIn();
  void WinZoom();
  void ZoomInGhost();
  void ZoomOut();

  void onFirstFrame() override;
  void onFrame() override;

  static void describe(engine::TypeBuilder<CamDisplacement>& t);

  // For tests and tools.
  engine::Vec3 target() const { return nextOffset; }
  bool isZooming() const { return nextOffset != engine::Vec3(0.0f); }

private:
  bool bedCam = false;
  bool ghostCam = false;
  engine::Vec3 originOffset{0.0f};
  engine::Vec3 nextOffset{0.0f};  // the zero vector: no zoom
  engine::Vec3 currentOffset{0.0f};
  float zoomSpeed = 0.09f;
  float upAmount = 0.5f;
  bool gameStarted = false;
};
