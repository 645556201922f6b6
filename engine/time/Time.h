#pragma once
// Frame time. The world fills it at the start of every frame; components read it through
// world().time().
//
// deltaTime is the scaled frame time (0 while the time scale is 0); inside a physics step
// it is the fixed step instead. unscaledDeltaTime is the real frame time whatever the
// scale. time and unscaledTime are the sums since the world started; frameCount counts
// frames begun (the first frame is 1; 0 before it). See examples/time.cpp.
#include <cstdint>

namespace engine {

class Time {
public:
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales are refused and read as 0.
  void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 1e-4f ? step : 1e-4f; }
  std::uint64_t frameCount() const { return frameCount_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Called by the world.
  void beginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += static_cast<double>(unscaledDelta);
  }
  void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  std::uint64_t frameCount_ = 0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
