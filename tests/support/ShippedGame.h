#pragma once
// The shipped game headless, as `wisp --headless` runs it: the main scene and the level list
// from data/, memory preferences so that no test touches a player's saves, and every frame
// run by the test. A run that logs an error fails the test that made it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessOptions.h"
#include "engine/log/LogCapture.h"

namespace testing_support {

struct ShippedGame {
  engine::LogCapture log;
  std::vector<LevelEntry> levels;
  std::unique_ptr<HeadlessGame> game;

  explicit ShippedGame(HeadlessOptions options) {
    options.headless = true;
    const GameData data = GameData::locate("");
    std::vector<engine::LoadProblem> problems;
    EXPECT_TRUE(data.readLevels(levels, problems));
    game = std::make_unique<HeadlessGame>(options, /*memoryPreferences=*/true);
    EXPECT_EQ(game->start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  }
  ~ShippedGame() {
    game->quit();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0U);
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->runFrame();
  }

  // Options for a screen of `size` pixels, the rest as the command line's defaults.
  static HeadlessOptions onScreen(engine::Vec2 size) {
    HeadlessOptions o;
    o.screenWidth = size.x;
    o.screenHeight = size.y;
    return o;
  }
};

}  // namespace testing_support
