/*
 * Sets up a world of its own for one level, then steps the bot and the world in turn until the
 * level is decided or the frame budget is spent, and copies the bot's figures into the result.
 */
#include "bot/AutoplayRunner.h"

#include <exception>
#include <vector>

#include "bot/Autoplayer.h"
#include "engine/scene/LoadProblem.h"
#include "level/MainScene.h"

AutoplayResult AutoplayRunner::play(const LevelPlan& level, const std::string& sceneFile, long frameLimit,
                                    const PlanSettings& settings) {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  input.setScreenSize({1080.0f, 2340.0f});
  world.setInputBackend(&input);
  std::vector<engine::LoadProblem> problems;
  AutoplayResult result;
  bool built = false;
  try {
    built = MainScene::build(world, assets, sceneFile, {{level, false}}, problems);
  } catch (const std::exception& e) {
    // The exception's text replaces whatever problems were collected; built is still false, as its
    // assignment never took place.
    problems.clear();
    result.problem = e.what();
  }
  if (!built) {
    result.built = false;
    // An exception's text comes first, then the first load problem, then a fixed sentence.
    if (result.problem.empty()) result.problem = problems.empty() ? "the main scene could not be built" : problems.front().text();
    return result;
  }
  return play(world, assets, input, frameLimit, settings);
}

AutoplayResult AutoplayRunner::play(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input, long frameLimit,
                                    const PlanSettings& settings) {
  Autoplayer bot(world, assets, input, settings);
  AutoplayResult result;
  while (result.frames < frameLimit && !bot.won() && !bot.lost()) {
    // The bot goes first so that its pointer actions are queued when the frame runs.
    bot.beforeFrame();
    world.frame();
    ++result.frames;
  }
  result.won = bot.won();
  result.lost = bot.lost();
  result.plans = bot.plans();
  result.planMillis = bot.totalPlanMillis();
  result.maxPlanMillis = bot.maxPlanMillis();
  result.status = bot.status();
  return result;
}
