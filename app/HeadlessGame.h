#pragma once
// The whole game without a screen, on the fixed-step clock: the main scene and its levels,
// the preferences file, a scripted finger or the bot, and the trace. One call of
// runFrame() is one frame, so a window or a browser can drive the same game.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BotDriver.h"
#include "app/HeadlessOptions.h"
#include "app/PointerScript.h"
#include "app/TraceWriter.h"
#include "app/TracedAnalytics.h"
#include "engine/analytics/FileAnalytics.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/ObservedPreferences.h"
#include "engine/prefs/Preferences.h"
#include "level/MainScene.h"

class HeadlessGame {
public:
  // With memoryPreferences, progress is kept in memory only (the bot's tours).
  // A replay script (see PointerScript.h) sets the seed, the screen, the level and the
  // frame times, and keeps progress in memory from its own preferences unless --prefs names
  // a file.
  // A platform may lend its own preferences `store` (the page's storage), used in place of
  // a file, and its `analytics` service, used unless --analytics names a file; neither is
  // owned.
  explicit HeadlessGame(const HeadlessOptions& options, bool memoryPreferences = false,
                        engine::Preferences* store = nullptr, engine::ProgressionAnalytics* analytics = nullptr);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // BadScript covers every bad argument found at the start: a script that does not read,
  // a trace file that cannot be written.
  enum class StartResult { Started, BadData, BadScript };
  // Builds the scene from its data; anything else than Started has its problems printed to
  // `err`.
  StartResult start(const std::vector<LevelEntry>& levels, const std::string& sceneFile, std::FILE* err);
  // Script positions are multiplied by this as they are queued (a window whose framebuffer
  // has more pixels than its size in screen units); set before start.
  void setScriptScale(engine::Vec2 scale) { scriptScale_ = scale; }
  void runFrame();
  // Runs until --frames are done or the --until event was raised.
  void run();
  // How many frames run() plays: --frames; else as many as a replay has times for; else ten
  // seconds, or an hour of game time when waiting for an event.
  long frameLimit() const;
  // Asks for the next level, as the end panel's button does after a win.
  void requestNextLevel();
  void quit();

  engine::World& world() { return world_; }
  engine::AssetStore& assets() { return assets_; }
  engine::ScriptedInput& input() { return input_; }
  bool untilReached() const;
  // The bot, with --autoplay (null otherwise).
  BotDriver* bot() { return bot_.get(); }
  engine::SceneObject* currentLevel() const;

private:
  HeadlessOptions options_;
  engine::World world_;
  engine::AssetStore assets_;
  engine::ScriptedInput input_;
  std::unique_ptr<engine::Preferences> ownPrefs_;
  // The store the game keeps its progress in: its own, or the one a platform lent.
  engine::Preferences* prefs_ = nullptr;
  // With a trace, the game writes through this, so that every write is in the trace.
  std::unique_ptr<engine::ObservedPreferences> observedPrefs_;
  std::FILE* traceOut_ = nullptr;
  bool ownsTraceOut_ = false;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<EventWatch> watch_;
  // The analytics service of the run: the file of --analytics, seen through the trace
  // when there is one; none at all otherwise.
  std::unique_ptr<engine::FileAnalytics> analyticsFile_;
  std::unique_ptr<TracedAnalytics> tracedAnalytics_;
  std::optional<engine::ProgressionAnalytics::ScopedInstall> analytics_;
  engine::FixedStepClock* step_ = nullptr;
  PointerScript script_;
  bool scriptRead_ = false;
  std::string scriptError_;
  engine::Vec2 scriptScale_{1.0f};
  std::unique_ptr<BotDriver> bot_;
};
