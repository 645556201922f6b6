/*
 * Keeps started coroutines in a table of reusable slots and resumes those whose wait has ended.
 * start() fills a slot and runs the first step at once; after that resumeAll() sets the clocks,
 * asks ready() about the running slots and passes the due ones to step(). A routine that finishes,
 * fails or is stopped ends in release(), which destroys the coroutine and makes its handles stale.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Waits end when the clock has reached their end within this margin, so that a wait of
// 0.2 s at 60 frames a second takes exactly 12 frames despite rounding.
constexpr double kClockMargin = 1e-6;
}  // namespace

void detail::beginWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
  promise.wait = kind;
  const RoutineScheduler* s = promise.scheduler;
  promise.waitFrame = s != nullptr ? s->frame() : 0;
  if (s == nullptr) return;
  if (kind == WaitKind::Scaled) promise.until = s->scaledTime() + seconds;
  if (kind == WaitKind::Real) promise.until = s->realTime() + seconds;
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (std::uint32_t i = 1; i < entries_.size(); ++i) release(i);
}

void RoutineScheduler::setClocks(std::uint64_t frame, double scaledTime, double realTime) {
  frame_ = frame;
  scaledTime_ = scaledTime;
  realTime_ = realTime;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{});
  }
  Entry& e = entries_[index];
  e.handle = h;
  e.owner = &owner;
  e.active = true;
  e.stopRequested = false;
  h.promise().scheduler = this;
  ++running_;
  // Copied before the first step: a routine that starts others can grow entries_ and leave e
  // dangling, and one that ends in this step moves its slot on to the next generation.
  const RoutineHandle handle{index, e.generation};
  if (!step(index)) return {};
  return handle;
}

bool RoutineScheduler::step(std::uint32_t index) {
  Entry& e = entries_[index];
  e.resuming = true;
  Routine::Handle h = e.handle;
  h.promise().wait = WaitKind::None;
  h.resume();
  // The vector may have grown while the routine ran: look the entry up again.
  Entry& after = entries_[index];
  after.resuming = false;
  if (h.promise().failure) {
    const std::exception_ptr failure = std::exchange(h.promise().failure, {});
    Component* owner = after.owner;
    runGuarded(owner, [&] { std::rethrow_exception(failure); });
    release(index);
    return false;
  }
  // final_suspend() leaves a finished coroutine suspended, not destroyed, so done() can still be
  // asked here and release() frees the frame.
  if (after.stopRequested || h.done()) {
    release(index);
    return false;
  }
  return true;
}

void RoutineScheduler::release(std::uint32_t index) {
  Entry& e = entries_[index];
  if (!e.active) return;
  // The slot is fully retired before destroy() runs, because destructors of objects on the
  // coroutine's frame may call back into the scheduler, even start a routine that reuses this slot
  // or grows entries_.
  Routine::Handle h = std::exchange(e.handle, {});
  e.active = false;
  e.owner = nullptr;
  // Makes old handles stale: after slot 3 is released in generation 1, the handle {3, 1} no longer
  // matches the slot's generation 2.
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  free_.push_back(index);
  --running_;
  if (h) h.destroy();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!isRunning(handle)) return;
  Entry& e = entries_[handle.index];
  // A coroutine may be destroyed only while it is suspended, so a stop during its own step just
  // leaves a mark; isRunning() is false from then on.
  if (e.resuming) {
    e.stopRequested = true;  // stopping itself: released once its step returns
    return;
  }
  release(handle.index);
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  if (handle.index == 0 || handle.index >= entries_.size()) return false;
  const Entry& e = entries_[handle.index];
  return e.active && !e.stopRequested && e.generation == handle.generation;
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (std::uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].active && entries_[i].owner == &owner) stop({i, entries_[i].generation});
}

// Looks through the owner pointer of every active slot, so a component must outlive its routines
// or stop them first.
void RoutineScheduler::stopAll(const SceneObject& ownerObject) {
  for (std::uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].active && &entries_[i].owner->object() == &ownerObject) stop({i, entries_[i].generation});
}

bool RoutineScheduler::ready(const Routine::promise_type& p) const {
  if (p.waitFrame >= frame_) return false;  // every wait lasts into a later frame
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Scaled: return scaledTime_ + kClockMargin >= p.until;
    case WaitKind::Real: return realTime_ + kClockMargin >= p.until;
  }
  return true;
}

void RoutineScheduler::resumeAll(std::uint64_t frame, double scaledTime, double realTime) {
  // The clocks come first: ready() compares against them, and waits begun in the loop count from
  // them, so seconds(0.5) begun at scaled time 3.0 ends at 3.5.
  setClocks(frame, scaledTime, realTime);
  // Routines started during this phase begin their waits in this frame, so they are not
  // resumed again until a later one.
  const auto count = static_cast<std::uint32_t>(entries_.size());
  for (std::uint32_t i = 1; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.active || e.stopRequested) continue;
    if (!e.owner->object().isLive()) {
      release(i);
      continue;
    }
    if (!ready(e.handle.promise())) continue;
    step(i);
  }
}

}  // namespace engine
