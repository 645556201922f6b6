#pragma once
// An attack-decay-sustain-release envelope: how loud a note is over its life, from 0 to 1.
// The note rises to 1 over `attack`, falls to `sustain` over `decay`, stays there until it is
// released, then falls to 0 over `release`. Decay and release fall fast at first and slowly
// at the end, the way a struck or plucked sound dies; each reaches its level exactly, so a
// released note ends in true silence.
//
//   Envelope pluck{0.005f, 0.12f, 0.3f, 0.2f};   // attack, decay, sustain level, release
//   float loud = pluck.level(t, 0.25f);           // t seconds into a note held 0.25 s
namespace engine {

struct Envelope {
  float attack = 0.005f;   // seconds
  float decay = 0.05f;     // seconds
  float sustain = 0.7f;    // level held until the release, 0 to 1
  float release = 0.1f;    // seconds

  // The level `t` seconds after the note started, for a note released `held` seconds after
  // its start. A note released during its attack or decay falls from wherever it got to.
  float level(float t, float held) const;
  // Seconds from the start of a note held `held` seconds to its silence.
  float length(float held) const { return held + release; }

private:
  float heldLevel(float t) const;
};

}  // namespace engine
