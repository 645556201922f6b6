#pragma once
// The game on a platform (Platform.h): the one host that the headless program, the window
// and the browser page each run. It puts the headless game (the scene and its levels, the
// preferences, a script or the bot, the trace) together with what the platform lends: the
// player's input, its preferences store, haptics, the renderer with the levels' looks,
// sound, the real clock and its analytics service; it records the session when asked, and
// runs the frames, takes the screenshot and the frame-time figures.
//
//   DesktopPlatform window;                // or HeadlessPlatform, BrowserPlatform, a test's
//   GameHost host(window, options);
//   if (host.start(levels, data.sceneFile, stderr) != HeadlessGame::StartResult::Started) ...
//   host.run(stderr);                      // or a frame at a time: host.frame(); host.present();
//   host.finish(stderr);                   // the replay written, onQuit, the preferences saved
//
// The screen: on a platform that draws, the game takes the whole of a portrait display; on
// a wider one (landscape) it is letterboxed into a centred band of the widest shape it
// takes (3:4), drawn there, with presses mapped into it, and the bars beside it ask for the
// phone to be turned (engine/input/Letterbox.h). Scripts and the bot give positions on the
// whole display.
//
// Pictures and measurements (--screenshot, --frame-stats) run on the fixed step, silent,
// and keep progress in memory unless --prefs names a file; a player's session on a platform
// with a clock runs on the real clock, with sound, and reports its progression beside a
// preferences file unless --analytics names another.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/EventCounts.h"
#include "app/HeadlessGame.h"
#include "app/HostOptions.h"
#include "app/Platform.h"
#include "app/ReplayRecorder.h"
#include "engine/haptics/Haptics.h"
#include "engine/time/Clock.h"
#include "looks/LevelAppearance.h"

class GameHost {
public:
  static constexpr const char* kLandscapeNote = "Turn your phone upright";

  // The platform outlives the host.
  GameHost(Platform& platform, const HostOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Builds the scene from its data; anything else than Started has its problems printed to
  // `err`.
  HeadlessGame::StartResult start(const std::vector<LevelEntry>& levels, const std::string& sceneFile, std::FILE* err);
  // One frame: the platform's events, the screen's size, the step and the game's frame, its
  // looks brought up to date just before it is drawn into the back buffer. Returns the CPU time the game's
  // frame took, in milliseconds.
  double frame();
  void present() { platform_.present(); }
  // Frames until --frames are done, the --until event was raised or the platform closed (a
  // platform nobody watches stops at HeadlessGame::frameLimit()), with the screenshot after
  // the last of --frames; then finish(), and with --frame-stats the figures on standard
  // output. False when the screenshot or the replay could not be written (printed to `err`).
  bool run(std::FILE* err);
  // Ends the session, once: the replay written to --record's file (false, printed to `err`,
  // when it could not be), then the game's quit (onQuit callbacks, the preferences saved)
  // when it started. The host's end does it too.
  bool finish(std::FILE* err);

  HeadlessGame& game() { return game_; }
  engine::World& world() { return game_.world(); }
  bool realTime() const { return realTime_; }
  // When the session is recorded (null otherwise).
  ReplayRecorder* recorder() { return recorder_.get(); }
  // The state writer's debug state (StateWriter.h) with the frames run, the pointer presses
  // the game saw (a tap counts once) and, with HostOptions::countEvents, how often each
  // shared event was raised ("events").
  nlohmann::json debugState();

private:
  // The options as this platform runs them: the defaults a player's session takes.
  static HostOptions prepared(Platform& platform, HostOptions options);

  Platform& platform_;
  HostOptions options_;
  bool realTime_;
  HeadlessGame game_;
  std::optional<engine::Haptics::ScopedInstall> haptics_;
  engine::FixedStepClock* step_ = nullptr;
  // On a platform that draws.
  engine::GraphicsBackend* gpu_ = nullptr;
  std::unique_ptr<LevelAppearance> looks_;
  engine::AudioBackend* sound_ = nullptr;
  std::unique_ptr<ReplayRecorder> recorder_;
  EventCounts events_;
  long frames_ = 0;
  long presses_ = 0;
  bool started_ = false;
  bool finished_ = false;
};
