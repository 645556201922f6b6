#pragma once
// The characters' poses as numbers, from the animator's state and how far it has played:
// pure functions, so that every renderer (and the tests) agree on what a state looks like.
// `t` is the state's normalised time (it grows past 1 on later rounds of a looping state),
// `seconds` the time since the state was entered. Angles are degrees, lengths world units.
//
//   GhostPose p = ghostPose("walk", anim.normalisedTime(), anim.stateTime());
//   body.setLocalPosition({0, p.hover, 0});
//
// Looks blend toward the pose of the state now playing (blendPose), so that a change of
// state never jumps.
#include <string_view>

struct GhostPose {
  float hover = 0.3f;   // height of the body above the floor
  float lean = 0.0f;    // forward pitch
  float sway = 0.0f;    // roll, side to side
  float arms = 0.0f;    // arm lift: + up in front, - trailing behind
  float hem = 0.0f;     // how far the hem ripples
  float squash = 1.0f;  // vertical scale of the body
};

struct BusterPose {
  float bob = 0.0f;      // body height above standing
  float lean = 0.0f;     // forward pitch of the body
  float legs = 0.0f;     // left leg swing (the right one mirrors it)
  float arms = 0.0f;     // left arm swing (the right one mirrors it)
  float aim = 0.0f;      // 0 arms at the sides .. 1 gun levelled forward
  float cheer = 0.0f;    // 0 .. 1 arms raised overhead
  float headYaw = 0.0f;  // looking around
  float recoil = 0.0f;   // gun kick backward
};

struct ReaperPose {
  float hover = 0.35f;   // height above the floor
  float lean = 0.0f;     // + leans back (knocked)
  float sway = 0.0f;     // roll
  float scythe = 0.0f;   // scythe swing
  float scale = 1.0f;    // overall size (shrinks away at death)
  float spin = 0.0f;     // yaw turn (spins away at death)
  float flash = 0.0f;    // 0 .. 1 white flash of a hit
};

// Unknown states pose as idle. Idle variants: the ghost's idleWave and idleStretch, the
// busters' idleStretch.
GhostPose ghostPose(std::string_view state, float t, float seconds);
BusterPose busterPose(std::string_view state, float t, float seconds);
ReaperPose reaperPose(std::string_view state, float t, float seconds);

// Moves `from` toward `to` by `k` (0 keeps it, 1 takes `to`), field by field.
GhostPose blendPose(const GhostPose& from, const GhostPose& to, float k);
BusterPose blendPose(const BusterPose& from, const BusterPose& to, float k);
ReaperPose blendPose(const ReaperPose& from, const ReaperPose& to, float k);
