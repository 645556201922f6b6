#pragma once
// A scripted finger for headless runs: a JSON array of pointer actions by frame, in pixels
// with the origin bottom-left:
//   [ {"frame": 10, "down": [540, 400]}, {"frame": 12, "move": [600, 400]},
//     {"frame": 90, "up": [600, 400]}, {"frame": 200, "tap": [540, 1200]} ]
// A tap goes down in its frame and up in the next.
//
// A replay (what --record writes) is an object around such a list, with what the session
// started from and each frame's time, so that a headless run plays it again exactly:
//   {"level": 2, "seed": 7, "screen": [1080, 2340], "prefs": {"LevelIndex": 2},
//    "frames": [0.0166, 0.0171, ...], "actions": [ ... ]}
// Every member but "actions" may be left out. Its actions may also change the screen's
// size: {"frame": 300, "screen": [2340, 1080]}.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/ScriptedInput.h"

class PointerScript {
public:
  // Far beyond any screen, small enough that positions and their differences stay exact
  // enough in single precision.
  static constexpr double kLargestPosition = 1e6;

  // Reads a script; false with a message naming the action and what is wrong.
  bool read(const std::string& text, std::string& error);
  bool readFile(const std::string& path, std::string& error);
  // Queues every action on the scripted input, each position multiplied by `scale` (a
  // script in window units on a framebuffer of more pixels).
  void queueOn(engine::ScriptedInput& input, engine::Vec2 scale = engine::Vec2(1.0f)) const;
  std::size_t size() const { return actions_.size(); }

  // What a replay carries besides its actions (all empty for a plain list).
  bool isReplay() const { return replay_; }
  const std::optional<int>& level() const { return level_; }
  const std::optional<std::uint64_t>& seed() const { return seed_; }
  const std::optional<engine::Vec2>& screen() const { return screen_; }
  // Frame times in seconds, the first frame's first.
  const std::vector<float>& frameTimes() const { return frameTimes_; }
  // The preferences the session started with (the keys the game touched).
  const std::map<std::string, int>& preferences() const { return preferences_; }
  // The screen size the script changes to at a frame, if it does.
  std::optional<engine::Vec2> screenAt(std::uint64_t frame) const;

  // Frame times outside this are no frame a clock gives (a real clock stops at 0.1 s).
  static constexpr double kLongestFrame = 1.0;
  static constexpr double kLargestScreen = 16384.0;

private:
  bool readActions(const nlohmann::json& list, const std::string& at, std::string& error);
  bool readReplay(const nlohmann::json& doc, std::string& error);

  struct Action {
    std::uint64_t frame;
    std::string kind;
    engine::Vec2 at;
  };
  std::vector<Action> actions_;
  bool replay_ = false;
  std::optional<int> level_;
  std::optional<std::uint64_t> seed_;
  std::optional<engine::Vec2> screen_;
  std::vector<float> frameTimes_;
  std::map<std::string, int> preferences_;
  std::map<std::uint64_t, engine::Vec2> screens_;
};
