#pragma once
// Keeps the running frame routines of a world and resumes them once per frame. Components
// start and stop routines through their own startRoutine/stopRoutine; the world calls
// resumeAll in the routine phase of every frame. It is part of the world's frame (every
// routine belongs to a component and stops with its object), so it lives with the world;
// the routine type and its waits (engine/routine) stand alone.
//
// A routine that waits costs nothing until its wait is over: timed waits are kept in
// queues by the clock value at which they end (one for scaled time, one for real time),
// and a frame looks only at the fronts of the queues and at the routines waiting for the
// next frame. The routines due in a frame are resumed in a fixed order: by the place each
// was given when it started (a routine started earlier comes first, unless it took the
// place of one that had ended).
#include <cstdint>
#include <deque>
#include <queue>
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

  std::uint64_t frame() const { return clock_.frame; }
  double scaledTime() const { return clock_.scaledTime; }
  double realTime() const { return clock_.realTime; }
  // Clock values for waits begun before the first frame.
  void setClocks(std::uint64_t frame, double scaledTime, double realTime);

private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    // The owner's object, which never changes: the phase tests it without reaching
    // through the owner, and stopping by object compares it directly.
    const SceneObject* object = nullptr;
    std::uint32_t generation = 1;
    bool active = false;
    bool resuming = false;
    bool stopRequested = false;
  };

  // A routine's place in a queue; stale once its generation has moved on. It keeps the
  // frame in which the wait began, so that picking the due routines reads only the queue,
  // not the routines' own frames, which lie wherever they were made.
  struct Waiting {
    double until;
    std::uint64_t waitFrame;
    std::uint32_t index;
    std::uint32_t generation;
    // Within a frame the due routines are put in start order anyway.
    friend bool operator>(const Waiting& a, const Waiting& b) { return a.until > b.until; }
  };
  // Waits by the clock value at which they end. Most are begun in the order they end
  // (routines that wait alike, begun frame after frame): those go in a list, in order,
  // at no cost; the rest into a heap.
  struct TimeQueue {
    std::deque<Waiting> inOrder;
    std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> heap;
    void push(const Waiting& w) {
      if (inOrder.empty() || w.until >= inOrder.back().until) inOrder.push_back(w);
      else heap.push(w);
    }
    std::size_t size() const { return inOrder.size() + heap.size(); }
  };

  static void prefetchEntry(const Entry& e);
  static void prefetchOwnerParts(const Entry& e);
  bool ready(const Routine::promise_type& p) const;
  // Resumes one routine; false when it has ended (finished, failed or stopped).
  bool step(std::uint32_t index);
  void release(std::uint32_t index);
  // Puts a routine that has just suspended into the queue of its wait.
  void enqueue(std::uint32_t index);
  // Moves the routines of `queue` whose waits end by `now` into due_.
  void takeDue(TimeQueue& queue, double now);
  // Drops the places of routines that have ended, once they outnumber the living.
  void prune(TimeQueue& queue);

  std::vector<Entry> entries_{Entry{}};  // entry 0 is never used
  std::vector<Waiting> nextFrame_;  // waiting for a frame (until unused)
  TimeQueue scaled_;
  TimeQueue real_;
  std::vector<Waiting> due_;       // this phase's, in start order
  std::vector<Waiting> notYet_;    // due by the clock, but begun in this frame
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
  RoutineClock clock_;
};

}  // namespace engine
