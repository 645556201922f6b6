#pragma once
// An input backend for tests and headless runs: pointer and finger actions are queued,
// either for the next frame or for a given frame number, and played through the same
// TouchTracker as the real backends.
//
//   ScriptedInput input;
//   world.setInputBackend(&input);
//   input.press({540, 400});            // next frame: pointer down
//   world.frame();
//   input.move({600, 400});             // next frame: drag
//   input.tap({540, 1200}, 30);         // frame 30: down, frame 31: up
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/TouchTracker.h"

namespace engine {

class ScriptedInput final : public InputBackend {
public:
  // The primary pointer is finger 0.
  void press(Vec2 at) { queue(0, Action{Action::Down, 0, at}); }
  void move(Vec2 at) { queue(0, Action{Action::Move, 0, at}); }
  void release(Vec2 at) { queue(0, Action{Action::Up, 0, at}); }
  // Down in the next frame (or `frame`), up in the frame after.
  void tap(Vec2 at, std::uint64_t frame = 0);

  // Actions at a given frame number (frames count from 1); 0 means the next frame.
  void pressAt(std::uint64_t frame, Vec2 at) { queue(frame, Action{Action::Down, 0, at}); }
  void moveAt(std::uint64_t frame, Vec2 at) { queue(frame, Action{Action::Move, 0, at}); }
  void releaseAt(std::uint64_t frame, Vec2 at) { queue(frame, Action{Action::Up, 0, at}); }

  void fingerDown(int id, Vec2 at, std::uint64_t frame = 0) { queue(frame, Action{Action::Down, id, at}); }
  void fingerMove(int id, Vec2 at, std::uint64_t frame = 0) { queue(frame, Action{Action::Move, id, at}); }
  void fingerUp(int id, Vec2 at, std::uint64_t frame = 0) { queue(frame, Action{Action::Up, id, at}); }

  void setScreenSize(Vec2 size) { screen_ = size; }
  Vec2 screenSize() const { return screen_; }
  bool idle() const { return next_.empty() && scheduled_.empty() && tracker_.waiting() == 0; }

  void poll(InputState& state, double now) override;

private:
  struct Action {
    enum Kind { Down, Move, Up } kind;
    int finger;
    Vec2 at;
  };
  void queue(std::uint64_t frame, Action a);

  TouchTracker tracker_;
  std::vector<Action> next_;
  std::multimap<std::uint64_t, Action> scheduled_;
  std::uint64_t polls_ = 0;
  Vec2 screen_{1080.0f, 2340.0f};
};

}  // namespace engine
