// wisp --frames N --screenshot FILE.png: the run ends after N frames with the last one on
// disk as a PNG of the window's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NoDisplay.h"
#include "app/GameData.h"
#include "app/GameHost.h"
#include "platform/DesktopPlatform.h"

namespace {

std::vector<LevelEntry> shippedLevels(const GameData& data) {
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  EXPECT_TRUE(data.readLevels(levels, problems));
  return levels;
}

// Runs the options' frames in a hidden window, as `wisp --hidden` does; false when no window
// opens, with the reason in `displayError`.
bool runHidden(const HostOptions& options, bool& ran, std::string& displayError) {
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  EXPECT_FALSE(levels.empty());
  DesktopPlatform window;
  if (!window.open({options.windowWidth, options.windowHeight}, /*visible=*/false, displayError)) return false;
  GameHost game(window, options);
  EXPECT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  ran = game.run(stderr);
  return true;
}

std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

TEST(ScreenshotFile, TheLastOfTheFramesIsWrittenAtTheWindowsSize) {
  const auto file = std::filesystem::temp_directory_path() / ("wisp-shot-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(file);
  HostOptions options;
  options.screenshotFile = file.string();
  options.game.frames = 3;
  options.windowWidth = 200;
  options.windowHeight = 400;
  bool ran = false;
  std::string displayError;
  if (!runHidden(options, ran, displayError)) WISP_NO_DISPLAY(displayError);
  ASSERT_TRUE(ran);
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_EQ(bigEndian(bytes, 16), 200u);
  EXPECT_EQ(bigEndian(bytes, 20), 400u);
}

TEST(ScreenshotFile, AnUnwritablePlaceIsAFailureNotACrash) {
  HostOptions options;
  options.screenshotFile = "/nonexistent-folder/shot.png";
  options.game.frames = 1;
  bool ran = true;
  std::string displayError;
  if (!runHidden(options, ran, displayError)) WISP_NO_DISPLAY(displayError);
  EXPECT_FALSE(ran);
}

}  // namespace
