#include "engine/input/TouchTracker.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Taps closer than this in time and space count up the tap count, as a double tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40.0f;
}  // namespace

void TouchTracker::fingerDown(int id, Vec2 at) { push({Event::Down, id, at}); }
void TouchTracker::fingerMove(int id, Vec2 at) { push({Event::Move, id, at}); }
void TouchTracker::fingerUp(int id, Vec2 at) { push({Event::Up, id, at}); }
void TouchTracker::fingerCancel(int id) { push({Event::Cancel, id, Vec2(0.0f)}); }
void TouchTracker::hover(Vec2 at) { push({Event::Hover, -1, at}); }

void TouchTracker::push(Event e) {
  if (e.kind != Event::Hover && droppedFingers_.count(e.id) != 0) {
    if (e.kind == Event::Up || e.kind == Event::Cancel) droppedFingers_.erase(e.id);
    return;
  }
  // Only where a finger ends up shows in a frame, so a move right after a move of the
  // same finger replaces it.
  const bool merges = e.kind == Event::Move || e.kind == Event::Hover;
  if (merges && !events_.empty() && events_.back().kind == e.kind && events_.back().id == e.id) {
    events_.back().at = e.at;
    return;
  }
  // Past the bound, only lifts are queued (one per finger let in): a move of a finger
  // already down is where its lift lands anyway.
  if (events_.size() >= kMaxWaiting && e.kind != Event::Up && e.kind != Event::Cancel) {
    if (e.kind == Event::Down) droppedFingers_.insert(e.id);
    if (!warnedFull_) {
      Log::warning("input: " + std::to_string(kMaxWaiting) +
                   " touch events wait for frames; new presses are dropped until the game catches up");
      warnedFull_ = true;
    }
    return;
  }
  events_.push_back(e);
}

TouchTracker::Finger* TouchTracker::live(int id) {
  for (auto it = fingers_.lower_bound({id, 0}); it != fingers_.end() && it->first.first == id; ++it) {
    if (!it->second.ended && !it->second.canceled) return &it->second;
  }
  return nullptr;
}

bool TouchTracker::apply(const Event& e, InputState& state, double now, bool& releasedThisFrame) {
  switch (e.kind) {
    case Event::Hover:
      // A frame with a release shows the pointer where it was let go.
      if (releasedThisFrame) return false;
      if (primary_ < 0) state.movePointer(e.at);
      return true;
    case Event::Down: {
      if (Finger* existing = live(e.id)) {
        // A second down for a finger that is down: treat as a move.
        existing->position = e.at;
        existing->moved = true;
        return true;
      }
      // The pointer already went up this frame: its next press is the next frame's.
      if (primary_ < 0 && releasedThisFrame) return false;
      Finger f;
      f.position = e.at;
      f.lastReported = e.at;
      f.lastChange = now;
      const bool closeInTime = now - lastTapTime_ <= kMultiTapSeconds;
      const bool closeInSpace = glm::length(e.at - lastTapAt_) <= kMultiTapPixels;
      f.tapCount = closeInTime && closeInSpace ? lastTapCount_ + 1 : 1;
      lastTapTime_ = now;
      lastTapAt_ = e.at;
      lastTapCount_ = f.tapCount;
      fingers_.emplace(FingerKey{e.id, nextRecord_++}, f);
      if (primary_ < 0) {
        primary_ = e.id;
        state.pressPointer(e.at);
      }
      return true;
    }
    case Event::Move: {
      Finger* f = live(e.id);
      if (f == nullptr) return true;
      f->position = e.at;
      f->moved = true;
      if (e.id == primary_) state.movePointer(e.at);
      return true;
    }
    case Event::Up:
    case Event::Cancel: {
      Finger* f = live(e.id);
      if (f == nullptr) return true;
      if (e.kind == Event::Up) f->position = e.at;
      (e.kind == Event::Up ? f->ended : f->canceled) = true;
      if (e.id == primary_) {
        state.releasePointer(f->position);
        primary_ = -1;
        releasedThisFrame = true;
      }
      return true;
    }
  }
  return true;
}

void TouchTracker::poll(InputState& state, double now) {
  state.beginFrame();

  // Fingers whose end was reported last frame are gone now.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.endReported) it = fingers_.erase(it);
    else {
      it->second.moved = false;
      ++it;
    }
  }

  bool releasedThisFrame = false;
  while (!events_.empty() && apply(events_.front(), state, now, releasedThisFrame)) events_.pop_front();
  if (events_.empty()) warnedFull_ = false;

  for (auto& [key, f] : fingers_) {
    Touch t;
    t.fingerId = key.first;
    t.position = f.position;
    t.rawPosition = f.position;
    t.tapCount = f.tapCount;
    if (!f.beganReported) {
      // A finger that also lifted in this frame reports its end in the next one.
      t.phase = TouchPhase::Began;
      f.beganReported = true;
    } else if (f.canceled) {
      t.phase = TouchPhase::Canceled;
      f.endReported = true;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
      f.endReported = true;
    } else if (f.moved && f.position != f.lastReported) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    t.deltaPosition = t.phase == TouchPhase::Began ? Vec2(0.0f) : f.position - f.lastReported;
    t.deltaTime = static_cast<float>(now - f.lastChange);
    if (t.phase != TouchPhase::Stationary) f.lastChange = now;
    f.lastReported = f.position;
    state.addTouch(t);
  }
}

}  // namespace engine
