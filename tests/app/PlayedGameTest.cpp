// The played game: the headless game drawn through the renderer it is given, with the
// levels' looks on, on the fixed step for pictures or on the real clock for people.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameData.h"
#include "app/PlayedGame.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/ui/UiService.h"
#include "gameplay/GhostDisplacement.h"
#include "looks/LevelAppearance.h"
#include "shared/SharedInt.h"

namespace {

TEST(PlayedGame, DrawsTheDressedLevelThroughItsRendererFrameByFrame) {
  const GameData data = GameData::locate("");
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems)) << problems.front().text();

  // Both clocks must draw the same way; only the check of the time at the end of the loop differs
  // between them.
  for (const bool realTime : {false, true}) {
    PlayedGame played(HeadlessOptions{}, true, realTime);
    engine::RecordingGraphicsBackend gpu(&played.world());
    // The renderer is handed over before the start, so it is in place for the first frame. It was
    // given a pointer to the played world, and being declared later it is destroyed before that
    // world.
    played.setRenderer(&gpu);
    ASSERT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    for (int i = 0; i < 10; ++i) played.frame();
    // One picture for each call of frame: none skipped and none drawn twice.
    EXPECT_EQ(gpu.framesBegun(), 10) << realTime;
    EXPECT_FALSE(gpu.recordsOf(engine::DrawKind::Scene).empty()) << realTime;
    engine::SceneObject* level = played.game().currentLevel();
    ASSERT_NE(level, nullptr);
    auto* ghost = level->getComponentInChildren<GhostDisplacement>(true);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(LevelAppearance::isDressed(ghost->object())) << "the level's things wear their looks";
    const double seconds = played.world().time().time();
    // On the fixed step ten frames are 10/60, about 0.1667 seconds, on any machine. On the real
    // clock the time depends on the machine, so all that can be asked is that it moved.
    if (!realTime) EXPECT_NEAR(seconds, 10.0 / 60.0, 1e-4) << "pictures run on the fixed step";
    else EXPECT_GT(seconds, 0.0);
    played.game().quit();
  }
}

TEST(PlayedGame, OnALandscapeScreenTheGameIsABandAndTheBotStillPlaysItThrough) {
  const GameData data = GameData::locate("");
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems)) << problems.front().text();
  HeadlessOptions options;
  options.screenWidth = 2340.0f;
  options.screenHeight = 1080.0f;
  options.autoplay = true;
  options.level = 0;
  PlayedGame played(options, true, false);
  ASSERT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  played.frame();
  // The band keeps the full height of 1080 and is three quarters as wide, 810. The remaining 2340
  // - 810 = 1530 is split evenly, so the band begins 765 from the left.
  EXPECT_EQ(played.world().input().screenSize(), engine::Vec2(810, 1080));
  EXPECT_EQ(played.world().input().letterbox().origin, engine::Vec2(765, 0));
  EXPECT_EQ(played.world().service<engine::UiService>().landscapeNote(), PlayedGame::kLandscapeNote);

  // Steering, the reaper fight and the win panel's button all take presses on the display.
  const auto* level = played.game().assets().find<SharedInt>("currentLevel");
  ASSERT_NE(level, nullptr);
  // The loop below runs only while the value is 0, so any other start would end it at once without
  // a level played.
  ASSERT_EQ(level->get(), 0);
  int frames = 0;
  // Ends when the level changes or after 1200 frames, which is 20 seconds of game time on the
  // fixed step, so a stuck bot fails the test instead of hanging it.
  for (; level->get() == 0 && frames < 1200; ++frames) played.frame();
  EXPECT_EQ(level->get(), 1) << "the bot did not reach the next level in " << frames << " frames";
  // A lower bound too: a level number that moved on within a few frames would mean that the level
  // was skipped, not won.
  EXPECT_GT(frames, 300) << "the level was played";
  played.game().quit();
}

}  // namespace
