/*
 * Puts two flat rings under the marker and, each late frame, shows or hides both by the marker's
 * height; while shown, one clock drives both scales. Until build has run, the frame step does
 * nothing.
 */
#include "looks/HitMarkerLook.h"

#include <cmath>

#include "engine/core/World.h"
#include "gameplay/AutoRotator.h"

using engine::Vec3;

void HitMarkerLook::build(LookKit& kit) {
  if (ring_) return;
  // The marker stands half a unit above the ghost's feet; the rings lie on the floor.
  ring_ = LookKit::addPart(transform(), "HitRing", kit.flatRing(0.22f), kit.transparent("hitMarker"),
                           {0.0f, -0.47f, 0.0f}, Vec3(0.6f));
  ring_->object().addComponent<AutoRotator>().Speed = {0.0f, 120.0f, 0.0f};
  // Sits 0.01 above the first ring, so the two don't share a plane.
  closing_ = LookKit::addPart(transform(), "HitRingClosing", kit.flatRing(0.1f), kit.transparent("hitMarker"),
                              {0.0f, -0.46f, 0.0f}, Vec3(1.2f));
  // Applies the height test at once, so a marker built while parked starts hidden.
  onLateFrame();
}

bool HitMarkerLook::shown() const {
  const engine::Transform* ring = ring_.get();
  const auto* r = ring != nullptr ? ring->object().getComponent<engine::MeshRenderer>() : nullptr;
  return r != nullptr && r->enabled();
}

void HitMarkerLook::onLateFrame() {
  engine::Transform* ring = ring_.get();
  engine::Transform* closing = closing_.get();
  if (ring == nullptr || closing == nullptr) return;
  const bool show = transform().position().y > kParkedBelow;
  for (engine::Transform* t : {ring, closing})
    if (auto* r = t->object().getComponent<engine::MeshRenderer>(); r != nullptr && r->enabled() != show)
      r->setEnabled(show);
  if (!show) {
    // Each new showing starts its animation over.
    shownFor_ = 0.0f;
    return;
  }
  shownFor_ += world().time().deltaTime();
  const float pulse = 0.62f + 0.06f * std::sin(shownFor_ * 14.0f);
  ring->setLocalScale(Vec3(pulse));
  // Closes in from wide to the ring, over and over.
  const float phase = std::fmod(shownFor_ * 1.8f, 1.0f);
  // Phase wraps about every 0.56 s: the scale shrinks from 1.3 to nearly 0.65, within the first
  // ring's 0.56 to 0.68, then jumps back.
  closing->setLocalScale(Vec3(1.3f - 0.65f * phase));
}
