#pragma once
// The game as someone plays it on a screen: the headless game's classes, dressed in the
// levels' looks before every frame and stepped by the real clock, drawn and heard through
// the backends its program gives it. The desktop window and the browser page both run one.
//
// The screen: the game takes the whole of a portrait display; on a wider one (landscape)
// it is letterboxed into a centred band of the widest shape it takes (3:4), drawn there,
// with presses mapped into it, and the bars beside it ask for the phone to be turned
// (engine/input/Letterbox.h). Scripts and the bot give positions on the whole display.
//
//   PlayedGame played(options, memoryPreferences, /*realTime=*/true);
//   played.setRenderer(&gpu);                      // and setSound(&openAl)
//   if (played.start(levels, data.sceneFile, stderr) != HeadlessGame::StartResult::Started) ...
//   every frame: played.frame();
#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/time/Clock.h"
#include "looks/LevelAppearance.h"

namespace engine {
class AudioBackend;
class GraphicsBackend;
}  // namespace engine

class PlayedGame {
public:
  static constexpr const char* kLandscapeNote = "Turn your phone upright";

  // `realTime`: each frame lasts as long as it really took; otherwise every frame is the
  // fixed step, for pictures and measurements that must come out the same on every run.
  PlayedGame(const HeadlessOptions& options, bool memoryPreferences, bool realTime);
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  HeadlessGame& game() { return game_; }
  engine::World& world() { return game_.world(); }
  bool realTime() const { return realTime_; }

  // The backends stay owned by the caller, who takes them away (null) before they go.
  void setRenderer(engine::GraphicsBackend* renderer);
  void setSound(engine::AudioBackend* sound);

  HeadlessGame::StartResult start(const std::vector<LevelEntry>& levels, const std::string& sceneFile, std::FILE* err);
  // One world frame: the step, the looks brought up to date, the game's frame.
  void frame();

private:
  HeadlessGame game_;
  LevelAppearance looks_;
  engine::RealClock real_;
  engine::FixedStepClock* step_ = nullptr;
  bool realTime_;
};
