/*
 * Goes through the level list in two ways. The first checks the data, then has AutoplayRunner play
 * each plan separately. The second starts one HeadlessGame on the whole list and lets its bot play
 * on, counting results through a callback. Both report to the given stream and answer with one
 * bool.
 */
#include "app/LevelTour.h"

#include "app/HeadlessGame.h"
#include "bot/AutoplayRunner.h"
#include "level/LevelCheck.h"

bool checkShippedLevels(const GameData& data, std::FILE* out) {
  // Data problems end the check here, before the bot plays a level.
  if (printLevelCheck(data.levelsDir, out) != 0) return false;
  // Every level must also be winnable: the bot plays each one on its own.
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) return false;
  bool all = true;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const AutoplayResult r = AutoplayRunner::play(levels[i].plan, data.sceneFile);
    const bool good = r.built && r.won;
    // A failed level clears the flag but does not stop the loop, so the report still covers the
    // levels after it.
    all = all && good;
    std::fprintf(out, "level %zu '%s': %s", i, levels[i].plan.name.c_str(),
                 !r.built ? "cannot be built" : (r.won ? "won by the bot" : (r.lost ? "LOST by the bot" : "NOT WON in time")));
    if (r.built) std::fprintf(out, " in %ld frames (%.1f s of play)", r.frames, static_cast<double>(r.frames) / 60.0);
    if (!r.problem.empty()) std::fprintf(out, ": %s", r.problem.c_str());
    std::fputc('\n', out);
  }
  std::fprintf(out, all ? "every level is won by the bot\n" : "some levels are not won by the bot\n");
  return all;
}

bool playEveryLevel(const GameData& data, const HeadlessOptions& options, std::FILE* out) {
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) {
    for (const auto& p : problems) std::fprintf(out, "%s\n", p.text().c_str());
    return false;
  }
  HeadlessOptions run = options;
  run.headless = true;
  run.autoplay = true;
  // The bot's tour keeps no progress: the player's own saves stay as they were.
  HeadlessGame game(run, /*memoryPreferences=*/run.prefsFile.empty());
  if (game.start(levels, data.sceneFile, out) != HeadlessGame::StartResult::Started) return false;
  std::size_t wins = 0;
  std::size_t ends = 0;
  game.bot()->onLevelEnd([&](const BotDriver::LevelResult& r) {
    ++ends;
    if (r.won) ++wins;
    std::fprintf(out, "level %d '%s': %s in %.1f s\n", r.index, r.name.c_str(), r.won ? "won" : "lost",
                 static_cast<double>(r.frames) / 60.0);
    std::fflush(out);
  });
  // Through the whole list once, with a limit of three minutes a level.
  const long limit = 60L * 180L * static_cast<long>(levels.size());
  // Ends count wins and losses together, so a bot that keeps losing stops the run early: with 5
  // levels it stops at 5 wins, 15 level ends or 54000 frames, whichever comes first.
  for (long f = 0; f < limit && wins < levels.size() && ends < levels.size() * 3; ++f) game.runFrame();
  game.quit();
  std::fprintf(out, "the bot won %zu of %zu levels\n", wins, levels.size());
  return wins == levels.size();
}
