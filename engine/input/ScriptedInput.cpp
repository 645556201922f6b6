/*
 * Plays queued pointer and finger actions into the touch tracker, one poll per frame. Actions wait
 * either in a list for the next poll or in a map keyed by frame number; poll gathers those due,
 * feeds them to the tracker and only then polls it, so they show in this same frame.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::queue(std::uint64_t frame, Action a) {
  if (frame == 0) next_.push_back(a);
  else scheduled_.emplace(frame, a);
}

void ScriptedInput::tap(Vec2 at, std::uint64_t frame) {
  // After 5 polls, a tap with frame 0 goes down at 6 and up at 7.
  const std::uint64_t down = frame == 0 ? polls_ + 1 : frame;
  scheduled_.emplace(down, Action{Action::Down, 0, at});
  scheduled_.emplace(down + 1, Action{Action::Up, 0, at});
}

void ScriptedInput::poll(InputState& state, double now) {
  ++polls_;
  std::vector<Action> due = std::move(next_);
  next_.clear();
  auto range = scheduled_.equal_range(polls_);
  for (auto it = range.first; it != range.second; ++it) due.push_back(it->second);
  scheduled_.erase(range.first, range.second);
  // Actions scheduled for frames that have passed (scheduled late) still happen now.
  while (!scheduled_.empty() && scheduled_.begin()->first < polls_) {
    due.push_back(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
  }
  for (const Action& a : due) {
    switch (a.kind) {
      case Action::Down: tracker_.fingerDown(a.finger, a.at); break;
      case Action::Move: tracker_.fingerMove(a.finger, a.at); break;
      case Action::Up: tracker_.fingerUp(a.finger, a.at); break;
    }
  }
  tracker_.poll(state, now);
  state.setScreenSize(screen_);
}

}  // namespace engine
