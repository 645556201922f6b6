#include "looks/CharacterPoses.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 6.2831853f;

float wave(float t, float cycles = 1.0f) { return std::sin(t * cycles * kFullTurn); }
float mix(float a, float b, float k) { return a + (b - a) * k; }

}  // namespace

GhostPose ghostPose(std::string_view state, float t, float seconds) {
  GhostPose p;
  if (state == "walk") {
    // Gliding: leaning into the way it goes, arms trailing, hem rippling fast.
    p.hover = 0.24f + 0.04f * std::abs(wave(t));
    p.lean = 16.0f;
    p.sway = 7.0f * wave(t);
    p.arms = -40.0f + 10.0f * wave(t, 2.0f);
    p.hem = 1.0f;
    p.squash = 1.0f - 0.03f * wave(t, 2.0f);
    return p;
  }
  if (state == "idleWave") {
    // An idle variant: both arms up, waving twice a round, swaying with them.
    p.hover = 0.34f + 0.04f * wave(t, 2.0f);
    p.sway = 9.0f * wave(t, 2.0f);
    p.arms = 55.0f + 25.0f * wave(t, 4.0f);
    p.hem = 0.5f;
    return p;
  }
  if (state == "idleStretch") {
    // An idle variant: a slow rise and stretch, tall and thin at the top.
    const float rise = std::sin(std::clamp(t, 0.0f, 1.0f) * 3.1415927f);
    p.hover = 0.32f + 0.22f * rise;
    p.arms = 12.0f + 60.0f * rise;
    p.squash = 1.0f + 0.12f * rise;
    p.hem = 0.35f + 0.4f * rise;
    return p;
  }
  // Idle (and before the first state): a slow float, one bob a second, a gentle sway.
  const float bob = wave(seconds, 1.0f);
  p.hover = 0.32f + 0.08f * bob;
  p.sway = 4.0f * wave(t);
  p.arms = 12.0f + 10.0f * bob;
  p.hem = 0.35f;
  p.squash = 1.0f + 0.03f * bob;
  return p;
}

BusterPose busterPose(std::string_view state, float t, float seconds) {
  BusterPose p;
  if (state == "walk") {
    p.legs = 30.0f * wave(t);
    p.arms = -24.0f * wave(t);
    p.bob = 0.05f * std::abs(wave(t));
    p.lean = 5.0f;
    return p;
  }
  if (state == "shoot") {
    // Up comes the gun in the first fifth of the state, then it kicks as it fires.
    p.aim = std::clamp(t * 5.0f, 0.0f, 1.0f);
    p.recoil = 0.05f * std::max(0.0f, wave(seconds, 9.0f)) * p.aim;
    p.lean = -6.0f * p.aim;
    return p;
  }
  if (state == "win") {
    // Jumping for joy, twice a round, arms overhead.
    p.bob = 0.28f * std::abs(wave(t, 1.0f));
    p.cheer = 1.0f;
    p.arms = 12.0f * wave(t, 2.0f);
    p.legs = 10.0f * std::abs(wave(t, 1.0f));
    return p;
  }
  if (state == "idleStretch") {
    // An idle variant: arms up over the head and down again, rising onto the toes.
    const float rise = std::sin(std::clamp(t, 0.0f, 1.0f) * 3.1415927f);
    p.cheer = 0.8f * rise;
    p.bob = 0.05f * rise;
    p.lean = -6.0f * rise;
    return p;
  }
  // Idle: breathing and a look around.
  p.bob = 0.015f * wave(seconds, 0.5f);
  p.headYaw = 25.0f * wave(t);
  p.arms = 3.0f * wave(seconds, 0.5f);
  return p;
}

ReaperPose reaperPose(std::string_view state, float t, float seconds) {
  ReaperPose p;
  if (state == "hit") {
    // Knocked back and squashed, flashing white, all within the short hit.
    const float knock = std::sin(std::clamp(t, 0.0f, 1.0f) * 3.1415927f);
    p.lean = 28.0f * knock;
    p.scale = 1.0f - 0.12f * knock;
    p.flash = 1.0f - std::clamp(t, 0.0f, 1.0f);
    p.scythe = -30.0f * knock;
    p.hover = 0.35f + 0.1f * knock;
    return p;
  }
  if (state == "death") {
    // Spins, sinks and shrinks to nothing.
    const float k = std::clamp(t, 0.0f, 1.0f);
    p.spin = 720.0f * k * k;
    p.hover = 0.35f + 0.4f * std::sin(k * 3.1415927f) - 0.6f * k * k;
    p.scale = 1.0f - k;
    p.flash = 0.5f * (1.0f - k);
    p.lean = -10.0f * k;
    return p;
  }
  // Idle: a menacing float with the scythe swaying.
  p.hover = 0.35f + 0.09f * wave(seconds, 0.7f);
  p.sway = 5.0f * wave(t);
  p.scythe = 12.0f * wave(t);
  return p;
}

GhostPose blendPose(const GhostPose& a, const GhostPose& b, float k) {
  return {mix(a.hover, b.hover, k), mix(a.lean, b.lean, k), mix(a.sway, b.sway, k),
          mix(a.arms, b.arms, k),   mix(a.hem, b.hem, k),   mix(a.squash, b.squash, k)};
}

BusterPose blendPose(const BusterPose& a, const BusterPose& b, float k) {
  return {mix(a.bob, b.bob, k),     mix(a.lean, b.lean, k),     mix(a.legs, b.legs, k),
          mix(a.arms, b.arms, k),   mix(a.aim, b.aim, k),       mix(a.cheer, b.cheer, k),
          mix(a.headYaw, b.headYaw, k), mix(a.recoil, b.recoil, k)};
}

ReaperPose blendPose(const ReaperPose& a, const ReaperPose& b, float k) {
  return {mix(a.hover, b.hover, k), mix(a.lean, b.lean, k),   mix(a.sway, b.sway, k),
          mix(a.scythe, b.scythe, k), mix(a.scale, b.scale, k), mix(a.spin, b.spin, k),
          mix(a.flash, b.flash, k)};
}
