// wisp --frames N --screenshot FILE.png: the run ends after N frames with the last one on
// disk as a PNG of the window's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NoDisplay.h"
#include "desktop/DesktopGame.h"

namespace {

std::vector<LevelEntry> shippedLevels(const GameData& data) {
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  EXPECT_TRUE(data.readLevels(levels, problems));
  return levels;
}

std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

TEST(ScreenshotFile, TheLastOfTheFramesIsWrittenAtTheWindowsSize) {
  const auto file = std::filesystem::temp_directory_path() / ("wisp-shot-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(file);
  DesktopOptions options;
  options.hidden = true;
  options.screenshotFile = file.string();
  options.game.frames = 3;
  options.windowWidth = 200;
  options.windowHeight = 400;
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  ASSERT_FALSE(levels.empty());

  DesktopGame game(options);
  const auto outcome = game.run(data, levels, stderr);
  if (outcome == DesktopGame::Outcome::NoDisplay) WISP_NO_DISPLAY(game.displayError());
  ASSERT_EQ(outcome, DesktopGame::Outcome::Finished);
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_EQ(bigEndian(bytes, 16), 200u);
  EXPECT_EQ(bigEndian(bytes, 20), 400u);
}

TEST(ScreenshotFile, AnUnwritablePlaceIsAFailureNotACrash) {
  DesktopOptions options;
  options.hidden = true;
  options.screenshotFile = "/nonexistent-folder/shot.png";
  options.game.frames = 1;
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  ASSERT_FALSE(levels.empty());
  DesktopGame game(options);
  const auto outcome = game.run(data, levels, stderr);
  if (outcome == DesktopGame::Outcome::NoDisplay) WISP_NO_DISPLAY(game.displayError());
  EXPECT_EQ(outcome, DesktopGame::Outcome::Failed);
}

}  // namespace
