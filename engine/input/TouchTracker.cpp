#include "engine/input/TouchTracker.h"

namespace engine {

namespace {
// Taps closer than this in time and space count up the tap count, as a double tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40.0f;
}  // namespace

void TouchTracker::fingerDown(int id, Vec2 at) { events_.push_back({Event::Down, id, at}); }
void TouchTracker::fingerMove(int id, Vec2 at) { events_.push_back({Event::Move, id, at}); }
void TouchTracker::fingerUp(int id, Vec2 at) { events_.push_back({Event::Up, id, at}); }
void TouchTracker::fingerCancel(int id) { events_.push_back({Event::Cancel, id, Vec2(0.0f)}); }
void TouchTracker::hover(Vec2 at) { events_.push_back({Event::Hover, -1, at}); }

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

  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::Hover:
        if (primary_ < 0) state.movePointer(e.at);
        break;
      case Event::Down: {
        auto existing = fingers_.find(e.id);
        if (existing != fingers_.end() && !existing->second.ended && !existing->second.canceled) {
          // A second down for a finger that is down: treat as a move.
          existing->second.position = e.at;
          existing->second.moved = true;
          break;
        }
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
        fingers_[e.id] = f;
        if (primary_ < 0) {
          primary_ = e.id;
          state.pressPointer(e.at);
        }
        break;
      }
      case Event::Move: {
        auto it = fingers_.find(e.id);
        if (it == fingers_.end() || it->second.ended || it->second.canceled) break;
        it->second.position = e.at;
        it->second.moved = true;
        if (e.id == primary_) state.movePointer(e.at);
        break;
      }
      case Event::Up:
      case Event::Cancel: {
        auto it = fingers_.find(e.id);
        if (it == fingers_.end() || it->second.ended || it->second.canceled) break;
        if (e.kind == Event::Up) it->second.position = e.at;
        (e.kind == Event::Up ? it->second.ended : it->second.canceled) = true;
        if (e.id == primary_) {
          state.releasePointer(e.kind == Event::Up ? e.at : it->second.position);
          primary_ = -1;
        }
        break;
      }
    }
  }
  events_.clear();

  for (auto& [id, f] : fingers_) {
    Touch t;
    t.fingerId = id;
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
