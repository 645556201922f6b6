#pragma once
// The frame an input component's frame step last ran in. Gameplay starts late in its
// frame, in the level loader's routine, after the frame steps have read that frame's
// press: a component asks, as gameplay starts, whether its step already ran this frame,
// and if so takes a press of this frame again itself, as things stand after the start,
// instead of losing it until the finger lifts and comes down again.
//
//   void onFrame() override { frameStep.mark(world().time()); readPress(); }
//   void start() { reset(); if (frameStep.ranThisFrame(world().time())) readPress(); }
#include <cstdint>

#include "engine/time/Time.h"

class FrameStepMark {
public:
  void mark(const engine::Time& time) { frame_ = time.frameCount(); }
  bool ranThisFrame(const engine::Time& time) const { return frame_ == time.frameCount(); }

private:
  std::uint64_t frame_ = 0;
};
