// The played game: the headless game drawn through the renderer it is given, with the
// levels' looks on, on the fixed step for pictures or on the real clock for people.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameData.h"
#include "app/PlayedGame.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "gameplay/GhostDisplacement.h"
#include "looks/LevelAppearance.h"

namespace {

TEST(PlayedGame, DrawsTheDressedLevelThroughItsRendererFrameByFrame) {
  const GameData data = GameData::locate("");
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems)) << problems.front().text();

  for (const bool realTime : {false, true}) {
    PlayedGame played(HeadlessOptions{}, true, realTime);
    engine::RecordingGraphicsBackend gpu(&played.world());
    played.setRenderer(&gpu);
    ASSERT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    for (int i = 0; i < 10; ++i) played.frame();
    EXPECT_EQ(gpu.framesBegun(), 10) << realTime;
    EXPECT_FALSE(gpu.recordsOf(engine::DrawKind::Scene).empty()) << realTime;
    engine::SceneObject* level = played.game().currentLevel();
    ASSERT_NE(level, nullptr);
    auto* ghost = level->getComponentInChildren<GhostDisplacement>(true);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(LevelAppearance::isDressed(ghost->object())) << "the level's things wear their looks";
    const double seconds = played.world().time().time();
    if (!realTime) EXPECT_NEAR(seconds, 10.0 / 60.0, 1e-4) << "pictures run on the fixed step";
    else EXPECT_GT(seconds, 0.0);
    played.game().quit();
  }
}

}  // namespace
