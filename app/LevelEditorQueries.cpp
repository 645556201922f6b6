#include "app/LevelEditorQueries.h"

#include <cmath>
#include <exception>
#include <vector>

#include "bot/Autoplayer.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/GhostDisplacement.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/MainScene.h"

using engine::Json;

namespace {

Json problemList(const std::vector<engine::LoadProblem>& problems) {
  Json list = Json::array();
  for (const engine::LoadProblem& p : problems)
    list.push_back({{"file", p.file}, {"where", p.where}, {"what", p.what}, {"text", p.text()}});
  return list;
}

// Two decimals: a path drawn over a floor of a few units needs no more.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

Json LevelEditorQueries::check(std::string_view text, const std::string& fileName) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  LevelFile::read(text, fileName, level, problems);
  return {{"problems", problemList(problems)}};
}

Json LevelEditorQueries::checkList(const std::string& levelsDir) { return {{"problems", problemList(checkLevels(levelsDir))}}; }

// The bot on one level as AutoplayRunner plays it, watching where the ghost goes.
Json LevelEditorQueries::prove(std::string_view text, const std::string& sceneFile, long frameLimit) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  if (!LevelFile::read(text, "level", level, problems))
    return {{"built", false}, {"problem", "the level has problems"}, {"problems", problemList(problems)}};
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  input.setScreenSize({1080.0f, 2340.0f});
  world.setInputBackend(&input);
  Json out = {{"built", false}};
  try {
    if (!MainScene::build(world, assets, sceneFile, {{level, false}}, problems)) {
      out["problem"] = problems.empty() ? "the main scene could not be built" : problems.front().text();
      return out;
    }
  } catch (const std::exception& e) {
    out["problem"] = e.what();
    return out;
  }
  out["built"] = true;
  Autoplayer bot(world, assets, input);
  Json path = Json::array();
  long frames = 0;
  while (frames < frameLimit && !bot.won() && !bot.lost()) {
    bot.beforeFrame();
    world.frame();
    if (frames % kPathEvery == 0)
      if (const GhostDisplacement* ghost = world.findObjectOfType<GhostDisplacement>()) {
        const engine::Vec3 at = ghost->transform().position();
        path.push_back({frames, rounded(at.x), rounded(at.z)});
      }
    ++frames;
  }
  out["won"] = bot.won();
  out["lost"] = bot.lost();
  out["frames"] = frames;
  out["seconds"] = static_cast<double>(frames) / 60.0;
  out["plans"] = bot.plans();
  out["status"] = bot.status();
  out["path"] = std::move(path);
  return out;
}
