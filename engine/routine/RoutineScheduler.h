#pragma once
// Keeps the running frame routines of a world and resumes them once per frame. Components
// start and stop routines through their own startRoutine/stopRoutine; the world calls
// resumeAll in the routine phase of every frame.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
class SceneObject;

class RoutineScheduler {
public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once; the handle is empty when the routine finished in it.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  void stopAll(const SceneObject& ownerObject);
  bool isRunning(RoutineHandle handle) const;
  // Drops every routine without resuming it (the world is going away).
  void clear();
  std::size_t runningCount() const { return running_; }

  // One routine phase: the clocks are the world's scaled and unscaled time.
  void resumeAll(std::uint64_t frame, double scaledTime, double realTime);

  std::uint64_t frame() const { return frame_; }
  double scaledTime() const { return scaledTime_; }
  double realTime() const { return realTime_; }
  // Clock values for waits begun before the first frame.
  void setClocks(std::uint64_t frame, double scaledTime, double realTime);

private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    bool active = false;
    bool resuming = false;
    bool stopRequested = false;
  };

  bool ready(const Routine::promise_type& p) const;
  // Resumes one routine; false when it has ended (finished, failed or stopped).
  bool step(std::uint32_t index);
  void release(std::uint32_t index);

  std::vector<Entry> entries_{Entry{}};  // entry 0 is never used
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
  std::uint64_t frame_ = 0;
  double scaledTime_ = 0.0;
  double realTime_ = 0.0;
};

}  // namespace engine
