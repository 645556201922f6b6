/*
 * Carries out the camera's zooms. The zoom methods only pick a target position and set what to
 * look at; onFrame then does the gliding, the turning and the write to the transform. Despite
 * their names, the three offsets hold world positions. onFirstFrame has to run before a zoom is
 * asked for, because targets are built on currentOffset.
 */
#include "gameplay/CamDisplacement.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"

using engine::Vec3;

void CamDisplacement::onFirstFrame() {
  currentOffset = transform().position();
  originOffset = currentOffset;
}

void CamDisplacement::ZoomIn() {
  bedCam = true;
  upAmount = 0.5f;
  // The bed's position is added to the camera's own: from (0, 10, -5) with the bed at (0, 0, 4),
  // the target becomes (0, 6, -3).
  nextOffset = currentOffset + bedPos->get() + Vec3(0.0f, -4.0f, -2.0f);
}

void CamDisplacement::WinZoom() {
  bedCam = true;
  upAmount = 1.5f;
  nextOffset = currentOffset + Vec3(0.0f, -3.5f, 2.0f);
}

void CamDisplacement::ZoomInGhost() {
  ghostCam = true;
  nextOffset = currentOffset + ghostDeathPos->get() + Vec3(0.0f, -5.0f, 0.0f);
}

void CamDisplacement::ZoomOut() {
  // The first call comes with the first level's start, when the camera is where the scene
  // put it; later ones bring it back from a zoom.
  if (!gameStarted) {
    gameStarted = true;
    return;
  }
  bedCam = false;
  ghostCam = false;
  transform().setPosition(originOffset);
  currentOffset = transform().position();
  // The rotation goes to a fixed pitch of 72 degrees; only the position comes from what
  // onFirstFrame stored.
  transform().setRotation(engine::rotation::fromEuler({72.0f, 0.0f, 0.0f}));
}

void CamDisplacement::onFrame() {
  if (nextOffset == Vec3(0.0f)) return;
  const float dt = world().time().deltaTime();
  // The clamp keeps a long frame from overshooting the target. With camSpeed at 20 and a frame of
  // 1/60 s, t is 0.09 * 20 / 60 = 0.03.
  const float t = std::clamp(zoomSpeed * dt * camSpeed->get(), 0.0f, 1.0f);
  currentOffset += (nextOffset - currentOffset) * t;
  if (glm::distance(currentOffset, nextOffset) < 0.1f) {
    currentOffset = nextOffset;
    // Arrival also clears both flags, so the turn ends with the glide and the rotation stays as
    // far as it got.
    nextOffset = Vec3(0.0f);
    bedCam = false;
    ghostCam = false;
  }
  if (glm::distance(currentOffset, originOffset) > 0.5f) {
    bool turn = false;
    Vec3 lookPoint{0.0f};
    float rate = 0.0f;
    // The ghost takes precedence when both flags are set.
    if (ghostCam) {
      lookPoint = ghostDeathPos->get() + Vec3(0.0f, 2.0f, 0.0f);
      rate = ghostCamSpeed->get();
      turn = true;
    } else if (bedCam) {
      lookPoint = bedPos->get() + Vec3(0.0f, upAmount, 0.0f);
      rate = bedCamSpeed->get();
      turn = true;
    }
    if (turn) {
      // The position read here is still the one before this frame's move, which is written last.
      const engine::Quat wanted = engine::rotation::lookAt(lookPoint - transform().position());
      transform().setRotation(engine::rotation::slerp(transform().rotation(), wanted, rate * dt));
    }
  }
  transform().setPosition(currentOffset);
}

void CamDisplacement::describe(engine::TypeBuilder<CamDisplacement>& t) {
  t.field("bedCam", &CamDisplacement::bedCam)
      .field("ghostCam", &CamDisplacement::ghostCam)
      .field("bedPos", &CamDisplacement::bedPos)
      .field("ghostDeathPos", &CamDisplacement::ghostDeathPos)
      .field("camSpeed", &CamDisplacement::camSpeed)
      .field("bedCamSpeed", &CamDisplacement::bedCamSpeed)
      .field("ghostCamSpeed", &CamDisplacement::ghostCamSpeed)
      .field("originOffset", &CamDisplacement::originOffset)
      .field("nextOffset", &CamDisplacement::nextOffset)
      .field("currentOffset", &CamDisplacement::currentOffset)
      .field("zoomSpeed", &CamDisplacement::zoomSpeed)
      .field("upAmount", &CamDisplacement::upAmount)
      .field("gameStarted", &CamDisplacement::gameStarted)
      .method("ZoomIn", &CamDisplacement::ZoomIn)
      .method("WinZoom", &CamDisplacement::WinZoom)
      .method("ZoomInGhost", &CamDisplacement::ZoomInGhost)
      .method("ZoomOut", &CamDisplacement::ZoomOut);
}
