#pragma once
// Records a session as a replay (PointerScript.h): it stands between the world and the
// input backend the host gives the game, and writes down what the game saw of the pointer
// each frame, with the frame's time and the screen size, so that the headless game plays
// the same frames again. The preferences the game touched are recorded as they were when
// it first touched them.
//
//   ReplayRecorder recorder(world, level, seed);   // before the game starts: it reads
//                                                  // preferences as it starts
//   recorder.listenTo(&hostInput);                 // the backend the host gives the game
//   world.setInputBackend(&recorder);              // before the first frame
//   ...
//   recorder.writeFile(path, error);    // or recorder.text()
//
// What the game reads of the input is the primary pointer (down, held, up, where) and the
// screen size; a press and a release the game saw in one frame are recorded in that frame,
// and a finger that is not the pointer is not recorded.
//
// A recording holds at most kMaxFrames frames (an hour at 60 frames a second, a few
// megabytes at most): a page left open for days must not grow without end. Past it the
// recording stops with one warning, and the replay holds the first hour.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StartingPreferences.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

class ReplayRecorder final : public engine::InputBackend {
public:
  static constexpr std::uint64_t kMaxFrames = 216000;

  // The world's preferences are watched from here on, until the recorder goes (before the
  // world). `level` is the level the session was told to start at, if it was; otherwise
  // the game picks it from the preferences, as the replay will.
  ReplayRecorder(engine::World& world, std::optional<int> level, std::uint64_t seed);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The backend whose input is recorded (owned by the caller).
  void listenTo(engine::InputBackend* inner) { inner_ = inner; }

  void poll(engine::InputState& state, double now) override;

  std::uint64_t frames() const { return frames_; }
  // The replay so far, as JSON: one frame time and one action a line.
  std::string text() const;
  // Writes the replay whole (a temporary file renamed over the old one); false with a
  // message naming the file.
  bool writeFile(const std::string& path, std::string& error) const;

private:
  struct Action {
    std::uint64_t frame;
    const char* kind;
    engine::Vec2 at;
  };

  engine::World& world_;
  engine::InputBackend* inner_ = nullptr;
  engine::Preferences* watched_;
  std::unique_ptr<StartingPreferences> starting_;
  std::optional<int> level_;
  std::uint64_t seed_;
  std::uint64_t frames_ = 0;
  bool full_ = false;  // kMaxFrames recorded: the rest of the session is not
  std::vector<float> times_;
  std::vector<Action> actions_;
  engine::Vec2 screen_{0.0f};
  engine::Vec2 lastScreen_{0.0f};
  engine::Vec2 lastAt_{0.0f};
};
