// --record in the window: the mouse, on the real clock, becomes a replay in the pixels the
// game saw, and the headless game plays it again to the same events; the window's
// progression events are in the analytics file beside its preferences. Without a display the
// test skips, unless WISP_REQUIRE_DISPLAY=1 says that a display must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "NoDisplay.h"
#include "app/GameData.h"
#include "app/GameHost.h"
#include "app/HeadlessGame.h"
#include "engine/analytics/ProgressionLog.h"
#include "platform/DesktopPlatform.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The trace's events and preferences writes; log lines differ between a window and a
// headless run (fonts, the sound device).
std::vector<json> eventsAndWrites(const std::string& file) {
  std::vector<json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    json l = json::parse(line);
    if (l.contains("event") || l.contains("pref")) out.push_back(l);
  }
  return out;
}

TEST(Record, AWindowSessionOnTheRealClockReplaysHeadlessToTheSameEvents) {
  const fs::path dir = fs::temp_directory_path() / ("wisp-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  HostOptions options;
  options.record = true;
  options.recordFile = (dir / "replay.json").string();
  options.game.prefsFile = (dir / "prefs.json").string();
  options.game.traceFile = (dir / "window.jsonl").string();
  const GameData data = GameData::locate("");
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  ASSERT_TRUE(data.readLevels(levels, problems));
  {
    DesktopPlatform window;
    std::string displayError;
    if (!window.open({options.windowWidth, options.windowHeight}, /*visible=*/false, displayError)) {
      fs::remove_all(dir);
      WISP_NO_DISPLAY(displayError);
    }
    GameHost session(window, options);
    ASSERT_EQ(session.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    engine::WindowInput& mouse = window.window().input();
    for (int f = 0; f < 240; ++f) {
      // Window positions, from the top-left: press low in the window, drag up, let go, click.
      if (f == 60) mouse.buttonDown({195, 644});
      if (f > 60 && f < 150) mouse.cursorMoved({195.0f + float(f - 60), 644.0f - float(f - 60)});
      if (f == 150) mouse.buttonUp({285, 554});
      if (f == 200) {
        mouse.buttonDown({100, 400});
        mouse.buttonUp({100, 400});
      }
      session.frame();
      session.present();
    }
    ASSERT_TRUE(session.finish(stderr));
  }
  // A player's window reports its progression beside the preferences file.
  const auto reported = engine::readProgressionLog((dir / "analytics.jsonl").string());
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported[0].status, engine::ProgressionStatus::Start);
  EXPECT_EQ(reported[0].name, "Level 000");

  std::ifstream in(options.recordFile);
  const json replay = json::parse(in);
  ASSERT_EQ(replay["frames"].size(), 240U);
  const auto screen = replay["screen"].get<std::vector<float>>();
  ASSERT_EQ(replay["actions"][0]["down"], json::array({195.0f * screen[0] / 390.0f, 200.0f * screen[1] / 844.0f}))
      << "framebuffer pixels from the bottom-left";

  HeadlessOptions r;
  r.headless = true;
  r.scriptFile = options.recordFile;
  r.traceFile = (dir / "headless.jsonl").string();
  {
    HeadlessGame game(r);
    ASSERT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    game.run();
    game.quit();
  }
  const std::vector<json> played = eventsAndWrites(options.game.traceFile);
  EXPECT_FALSE(played.empty());
  bool touched = false;
  for (const json& l : played) touched = touched || l.value("event", "") == "touchStarted";
  EXPECT_TRUE(touched) << "the drag reached the game";
  EXPECT_EQ(played, eventsAndWrites(r.traceFile));
  fs::remove_all(dir);
}

}  // namespace
