#pragma once
// A scripted finger for headless runs: a JSON array of pointer actions by frame, in pixels
// with the origin bottom-left:
//   [ {"frame": 10, "down": [540, 400]}, {"frame": 12, "move": [600, 400]},
//     {"frame": 90, "up": [600, 400]}, {"frame": 200, "tap": [540, 1200]} ]
// A tap goes down in its frame and up in the next.
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

class PointerScript {
public:
  // Reads a script; false with a message naming the action and what is wrong.
  bool read(const std::string& text, std::string& error);
  bool readFile(const std::string& path, std::string& error);
  // Queues every action on the scripted input.
  void queueOn(engine::ScriptedInput& input) const;
  std::size_t size() const { return actions_.size(); }

private:
  struct Action {
    std::uint64_t frame;
    std::string kind;
    engine::Vec2 at;
  };
  std::vector<Action> actions_;
};
