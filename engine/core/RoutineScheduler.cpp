#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CompactSort.h"
#include "engine/core/Component.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Waits end when the clock has reached their end within this margin, so that a wait of
// 0.2 s at 60 frames a second takes exactly 12 frames despite rounding.
constexpr double kWakeMargin = 1e-6;
// The due routines' frames and owners lie wherever they were made, which the processor
// cannot guess: the phase asks for them a few places ahead, and for the owner's object and
// transform once the owner itself has arrived.
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

void RoutineScheduler::prefetchEntry(const Entry& e) {
  if (!e.active) return;
  // The routine's frame: the resume address and promise, then its first locals.
  __builtin_prefetch(e.handle.address());
  __builtin_prefetch(static_cast<const char*>(e.handle.address()) + 64);
  // The owner, whose own fields begin where the component's base ends, in its second line.
  __builtin_prefetch(e.owner);
  __builtin_prefetch(reinterpret_cast<const char*>(e.owner) + 64);
  __builtin_prefetch(e.object);
}

void RoutineScheduler::prefetchOwnerParts(const Entry& e) {
  if (!e.active) return;
  e.owner->transform().prefetchPose();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (std::uint32_t i = 1; i < entries_.size(); ++i) release(i);
  nextFrame_.clear();
  scaled_ = {};
  real_ = {};
}

void RoutineScheduler::setClocks(std::uint64_t frame, double scaledTime, double realTime) {
  clock_ = RoutineClock{frame, scaledTime, realTime};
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
  e.object = &owner.object();
  e.active = true;
  e.stopRequested = false;
  h.promise().clock = &clock_;
  ++running_;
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
  if (after.stopRequested || h.done()) {
    release(index);
    return false;
  }
  enqueue(index);
  return true;
}

void RoutineScheduler::enqueue(std::uint32_t index) {
  const Entry& e = entries_[index];
  const Routine::promise_type& p = e.handle.promise();
  const Waiting w{p.until, p.waitFrame, index, e.generation};
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::Frame: nextFrame_.push_back(w); return;
    case WaitKind::Scaled:
    case WaitKind::Real: {
      // A wait that can never end (not a number) is kept nowhere: it never resumes.
      if (std::isnan(w.until)) return;
      TimeQueue& queue = p.wait == WaitKind::Scaled ? scaled_ : real_;
      queue.push(w);
      prune(queue);
      return;
    }
  }
}

void RoutineScheduler::prune(TimeQueue& queue) {
  if (queue.size() <= 2 * running_ + 64) return;
  auto living = [this](const Waiting& w) { return entries_[w.index].active && entries_[w.index].generation == w.generation; };
  std::erase_if(queue.inOrder, [&](const Waiting& w) { return !living(w); });
  std::vector<Waiting> kept;
  while (!queue.heap.empty()) {
    if (living(queue.heap.top())) kept.push_back(queue.heap.top());
    queue.heap.pop();
  }
  queue.heap = decltype(queue.heap)(std::greater<>(), std::move(kept));
}

void RoutineScheduler::takeDue(TimeQueue& queue, double now) {
  const double until = now + kWakeMargin;
  auto take = [&](const Waiting& w) {
    const Entry& e = entries_[w.index];
    if (!e.active || e.generation != w.generation) return;  // ended since
    if (w.waitFrame >= clock_.frame) notYet_.push_back(w);
    else due_.push_back(w);
  };
  while (!queue.inOrder.empty() && until >= queue.inOrder.front().until) {
    take(queue.inOrder.front());
    queue.inOrder.pop_front();
  }
  while (!queue.heap.empty() && until >= queue.heap.top().until) {
    take(queue.heap.top());
    queue.heap.pop();
  }
  for (const Waiting& w : notYet_) queue.heap.push(w);
  notYet_.clear();
}

void RoutineScheduler::release(std::uint32_t index) {
  Entry& e = entries_[index];
  if (!e.active) return;
  Routine::Handle h = std::exchange(e.handle, {});
  e.active = false;
  e.owner = nullptr;
  e.object = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  free_.push_back(index);
  --running_;
  if (h) h.destroy();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!isRunning(handle)) return;
  Entry& e = entries_[handle.index];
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

void RoutineScheduler::stopAll(const SceneObject& ownerObject) {
  for (std::uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].active && entries_[i].object == &ownerObject) stop({i, entries_[i].generation});
}

bool RoutineScheduler::ready(const Routine::promise_type& p) const {
  if (p.waitFrame >= clock_.frame) return false;  // every wait lasts into a later frame
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Scaled: return clock_.scaledTime + kWakeMargin >= p.until;
    case WaitKind::Real: return clock_.realTime + kWakeMargin >= p.until;
  }
  return true;
}

void RoutineScheduler::resumeAll(std::uint64_t frame, double scaledTime, double realTime) {
  setClocks(frame, scaledTime, realTime);
  // Which routines are due is settled before any runs: those started or waiting again
  // during this phase begin their waits in this frame, and go on in a later one.
  due_.clear();
  std::size_t kept = 0;
  for (const Waiting& w : nextFrame_) {
    const Entry& e = entries_[w.index];
    if (!e.active || e.generation != w.generation) continue;
    if (w.waitFrame >= clock_.frame) nextFrame_[kept++] = w;
    else due_.push_back(w);
  }
  nextFrame_.resize(kept);
  takeDue(scaled_, clock_.scaledTime);
  takeDue(real_, clock_.realTime);
  // Routines that wait alike come out of the queue in the order they went in, which was
  // this order: sorting is then only a check.
  const auto byIndex = [](const Waiting& a, const Waiting& b) { return a.index < b.index; };
  if (!std::is_sorted(due_.begin(), due_.end(), byIndex)) CompactSort::sort(due_, byIndex);
  // Resuming adds to the queues, never to due_.
  const std::size_t n = due_.size();
  for (std::size_t i = 0; i < n && i < kPrefetchAhead; ++i) prefetchEntry(entries_[due_[i].index]);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) prefetchEntry(entries_[due_[i + kPrefetchAhead].index]);
    if (i + kPrefetchAhead / 2 < n) prefetchOwnerParts(entries_[due_[i + kPrefetchAhead / 2].index]);
    const Waiting& w = due_[i];
    Entry& e = entries_[w.index];
    // A routine resumed earlier in this phase may have stopped this one.
    if (!e.active || e.stopRequested || e.generation != w.generation) continue;
    if (!e.object->isLive()) {
      release(w.index);
      continue;
    }
    if (!ready(e.handle.promise())) {
      enqueue(w.index);
      continue;
    }
    step(w.index);
  }
  due_.clear();
}

}  // namespace engine
