// wisp: the game.
//   wisp --headless [options]   plays without a screen on the fixed-step clock (see
//                               HeadlessOptions.h for every option)
//   wisp --check-levels         checks every shipped level and prints each problem
//   wisp --play                 the bot plays every level once and prints each result
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessOptions.h"
#include "app/LevelTour.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  HeadlessOptions options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    std::fprintf(stderr, "wisp: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  const GameData data = GameData::locate(options.levelsDir);

  if (options.checkLevels) return checkShippedLevels(data, stdout) ? 0 : 1;
  if (options.play) return playEveryLevel(data, options, stdout) ? 0 : 1;
  if (!options.headless) {
    std::fprintf(stderr, "wisp: there is no window yet; run with --headless, or --play to watch the bot\n%s", usageText());
    return 2;
  }

  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    return 1;
  }
  HeadlessGame game(options);
  const HeadlessGame::StartResult started = game.start(levels, data.sceneFile, stderr);
  if (started == HeadlessGame::StartResult::BadScript) return 2;
  if (started != HeadlessGame::StartResult::Started) return 1;
  game.run();
  game.quit();
  return 0;
}
