#pragma once
// Where frame time comes from. The apps use a RealClock; headless runs and tests use a
// FixedStepClock, which makes every run with the same input the same.
#include <chrono>

namespace engine {

class Clock {
public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call gives the time since construction).
  virtual float nextDelta() = 0;
};

class FixedStepClock final : public Clock {
public:
  explicit FixedStepClock(float step = 1.0f / 60.0f) : step_(step) {}
  float nextDelta() override { return step_; }
  float step() const { return step_; }
  void setStep(float step) { step_ = step; }

private:
  float step_;
};

class RealClock final : public Clock {
public:
  // Frames longer than maxDelta (a debugger stop, a window drag) count as maxDelta, so the
  // game does not jump ahead.
  explicit RealClock(float maxDelta = 0.1f) : maxDelta_(maxDelta), last_(std::chrono::steady_clock::now()) {}
  float nextDelta() override {
    const auto now = std::chrono::steady_clock::now();
    const float d = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return d < maxDelta_ ? d : maxDelta_;
  }

private:
  float maxDelta_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
