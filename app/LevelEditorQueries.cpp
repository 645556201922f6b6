#include "app/LevelEditorQueries.h"

#include <cmath>
#include <exception>
#include <vector>

#include "app/EventCounts.h"
#include "bot/Autoplayer.h"
#include "bot/RouteWalker.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/MainScene.h"
#include "looks/VisionFan.h"
#include "shared/SharedObject.h"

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

// Each buster of the level in play: where it stands, its yaw, and the rim of what it sees,
// cast against the walls as the game's vision fan casts it (looks/VisionFan.h).
Json busterPoses(engine::World& world, engine::AssetStore& assets) {
  Json poses = Json::array();
  auto* current = assets.find<SharedObject>("currentLevelObject");
  engine::SceneObject* level = current != nullptr ? current->get().get() : nullptr;
  if (level == nullptr) return poses;
  auto& physics = world.service<engine::Physics>();
  for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) {
    const engine::Vec3 at = b->transform().position();
    const float yaw = b->transform().eulerAngles().y;
    Json rim = Json::array();
    if (const EnemyFieldofView* eyes = b->getComponent<EnemyFieldofView>())
      for (const engine::Vec3& p : visionRim(physics, at, yaw, eyes->viewRadius, eyes->viewAngle, eyes->objstacleMask,
                                             visionRayCount(eyes->viewAngle)))
        rim.push_back({rounded(p.x), rounded(p.z)});
    poses.push_back({{"at", {rounded(at.x), rounded(at.z)}}, {"yaw", rounded(yaw)}, {"rim", std::move(rim)}});
  }
  return poses;
}

}  // namespace

Json LevelEditorQueries::check(std::string_view text, const std::string& fileName) {
  std::vector<engine::LoadProblem> problems;
  LevelFile::check(text, fileName, problems);
  return {{"problems", problemList(problems)}};
}

Json LevelEditorQueries::checkList(const std::string& levelsDir) { return {{"problems", problemList(checkLevels(levelsDir))}}; }

namespace {

// The main scene with this one level, as AutoplayRunner builds it; `out` says whether it was
// built, and why not.
bool buildGame(std::string_view text, const std::string& sceneFile, engine::World& world, engine::AssetStore& assets,
               engine::ScriptedInput& input, Json& out) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  out = {{"built", false}};
  if (!LevelFile::read(text, "level", level, problems)) {
    out["problem"] = "the level has problems";
    out["problems"] = problemList(problems);
    return false;
  }
  input.setScreenSize({1080.0f, 2340.0f});
  world.setInputBackend(&input);
  try {
    if (!MainScene::build(world, assets, sceneFile, {{level, false}}, problems)) {
      out["problem"] = problems.empty() ? "the main scene could not be built" : problems.front().text();
      return false;
    }
  } catch (const std::exception& e) {
    out["problem"] = e.what();
    return false;
  }
  out["built"] = true;
  return true;
}

// What the page's timeline draws of a played run: every few frames, where the ghost is and
// how each buster stands.
struct RunMoments {
  Json path = Json::array();
  Json busters = Json::array();

  void take(long frame, engine::World& world, engine::AssetStore& assets) {
    if (frame % LevelEditorQueries::kPathEvery != 0) return;
    const GhostDisplacement* ghost = world.findObjectOfType<GhostDisplacement>();
    if (ghost == nullptr) return;
    const engine::Vec3 at = ghost->transform().position();
    path.push_back({frame, rounded(at.x), rounded(at.z)});
    busters.push_back(busterPoses(world, assets));
  }
  void into(Json& out) {
    out["path"] = std::move(path);
    out["busters"] = std::move(busters);
  }
};

}  // namespace

Json LevelEditorQueries::poses(std::string_view text, const std::string& sceneFile) {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  Json out;
  if (!buildGame(text, sceneFile, world, assets, input, out)) return out;
  world.frame();
  out["busters"] = busterPoses(world, assets);
  return out;
}

// The bot on one level as AutoplayRunner plays it, watching where the ghost goes.
Json LevelEditorQueries::prove(std::string_view text, const std::string& sceneFile, long frameLimit) {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  Json out;
  if (!buildGame(text, sceneFile, world, assets, input, out)) return out;
  Autoplayer bot(world, assets, input);
  RunMoments moments;
  long frames = 0;
  while (frames < frameLimit && !bot.won() && !bot.lost()) {
    bot.beforeFrame();
    world.frame();
    moments.take(frames, world, assets);
    ++frames;
  }
  out["won"] = bot.won();
  out["lost"] = bot.lost();
  out["frames"] = frames;
  out["seconds"] = static_cast<double>(frames) / 60.0;
  out["plans"] = bot.plans();
  out["status"] = bot.status();
  moments.into(out);
  return out;
}

namespace {

// Every buster's eyes of the level in play look for nothing from now on.
void blindBusters(engine::AssetStore& assets) {
  auto* current = assets.find<SharedObject>("currentLevelObject");
  engine::SceneObject* level = current != nullptr ? current->get().get() : nullptr;
  if (level == nullptr) return;
  for (EnemyFieldofView* eyes : level->getComponentsInChildren<EnemyFieldofView>(true))
    eyes->targetMask = engine::LayerMask::none();
}

}  // namespace

// The busters' rounds with nobody to find: each buster's eyes look for no target (an empty
// mask), so that they walk and turn as the game has them do until they see the ghost, for as
// long as the watch lasts, whatever a standing ghost would have met.
Json LevelEditorQueries::watch(std::string_view text, const std::string& sceneFile, long frames) {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  Json out;
  if (!buildGame(text, sceneFile, world, assets, input, out)) return out;
  Json path = Json::array();
  Json busters = Json::array();
  for (long frame = 0; frame < frames; ++frame) {
    // Before each frame: the level's objects may be made in the first ones, and a look
    // happens at most every 0.2 s of their routines.
    blindBusters(assets);
    world.frame();
    if (frame % kPathEvery != 0) continue;
    const GhostDisplacement* ghost = world.findObjectOfType<GhostDisplacement>();
    const engine::Vec3 at = ghost != nullptr ? ghost->transform().position() : engine::Vec3{};
    path.push_back({frame, rounded(at.x), rounded(at.z)});
    busters.push_back(busterPoses(world, assets));
  }
  out["frames"] = frames;
  out["path"] = std::move(path);
  out["busters"] = std::move(busters);
  return out;
}

Json LevelEditorQueries::walkRoute(std::string_view text, const std::string& sceneFile) {
  LevelPlan plan;
  std::vector<engine::LoadProblem> problems;
  LevelRoute route;
  LevelFile::read(text, "level", plan, problems, &route);
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  Json out;
  if (!buildGame(text, sceneFile, world, assets, input, out)) return out;
  out["route"] = !route.empty();
  if (route.empty()) return out;
  // The walk's verdict comes from the shared events the game raises; whatever was listening
  // before listens again after.
  EventCounts counts;
  engine::TraceSink* before = engine::Trace::sink();
  engine::Trace::setSink(&counts);
  RunMoments moments;
  long frames = 0;
  const auto frame = [&] {
    world.frame();
    moments.take(frames, world, assets);
    ++frames;
  };
  const auto raised = [&](const char* name) -> std::size_t {
    const auto found = counts.counts().find(name);
    return found == counts.counts().end() ? 0 : static_cast<std::size_t>(found->second);
  };
  const RouteWalk walk = RouteWalker::walk(world, assets, input, route, 0.0f, frame, raised);
  engine::Trace::setSink(before);
  out["won"] = walk.won;
  out["story"] = walk.story;
  out["frames"] = frames;
  out["seconds"] = static_cast<double>(frames) / 60.0;
  moments.into(out);
  return out;
}
