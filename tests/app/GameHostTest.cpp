// The host: the game on a platform that draws, with the levels' looks on, through the
// platform's renderer, on the fixed step for pictures or on the real clock for people; and
// the debug state a page's tests read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/RecordingScreen.h"
#include "app/GameData.h"
#include "app/GameHost.h"
#include "engine/guides/GuideService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiService.h"
#include "gameplay/GhostDisplacement.h"
#include "looks/LevelAppearance.h"
#include "shared/SharedInt.h"

namespace {

std::vector<LevelEntry> shippedLevels(const GameData& data) {
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  EXPECT_TRUE(data.readLevels(levels, problems)) << problems.front().text();
  return levels;
}

TEST(GameHost, DrawsTheDressedLevelThroughThePlatformsRendererFrameByFrame) {
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  for (const bool realTime : {false, true}) {
    RecordingScreen screen(realTime);
    GameHost host(screen, HostOptions{});
    EXPECT_EQ(host.realTime(), realTime);
    ASSERT_EQ(host.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    for (int i = 0; i < 10; ++i) host.frame();
    EXPECT_EQ(screen.gpu().framesBegun(), 10) << realTime;
    EXPECT_FALSE(screen.gpu().recordsOf(engine::DrawKind::Scene).empty()) << realTime;
    engine::SceneObject* level = host.game().currentLevel();
    ASSERT_NE(level, nullptr);
    auto* ghost = level->getComponentInChildren<GhostDisplacement>(true);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(LevelAppearance::isDressed(ghost->object())) << "the level's things wear their looks";
    const double seconds = host.world().time().time();
    if (!realTime) EXPECT_NEAR(seconds, 10.0 / 60.0, 1e-4) << "pictures run on the fixed step";
    else EXPECT_GT(seconds, 0.0);
    host.finish(stderr);
  }
}

TEST(GameHost, OnALandscapeScreenTheGameIsABandAndTheBotStillPlaysItThrough) {
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  HostOptions options;
  options.game.screenWidth = 2340.0f;
  options.game.screenHeight = 1080.0f;
  options.game.autoplay = true;
  options.game.level = 0;
  RecordingScreen screen;
  GameHost host(screen, options);
  ASSERT_EQ(host.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  host.frame();
  EXPECT_EQ(host.world().input().screenSize(), engine::Vec2(810, 1080));
  EXPECT_EQ(host.world().input().letterbox().origin, engine::Vec2(765, 0));
  EXPECT_EQ(host.world().service<engine::UiService>().landscapeNote(), GameHost::kLandscapeNote);

  // Steering, the reaper fight and the win panel's button all take presses on the display.
  const auto* level = host.game().assets().find<SharedInt>("currentLevel");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->get(), 0);
  int frames = 0;
  for (; level->get() == 0 && frames < 1200; ++frames) host.frame();
  EXPECT_EQ(level->get(), 1) << "the bot did not reach the next level in " << frames << " frames";
  EXPECT_GT(frames, 300) << "the level was played";
}

TEST(GameHost, TheDebugStateTellsTheLevelItsThingsTheTutorialThePressesAndTheEvents) {
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  HostOptions options;
  options.countEvents = true;
  options.game.level = 0;
  RecordingScreen screen;
  GameHost host(screen, options);
  ASSERT_EQ(host.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  // A tap (down in one frame, up in the next) counts as one press; it closes the tutorial.
  host.game().input().tap({540.0f, 400.0f}, 30);
  for (int i = 0; i < 40; ++i) host.frame();
  const nlohmann::json state = host.debugState();
  EXPECT_EQ(state["frames"], 40);
  EXPECT_EQ(state["presses"], 1);
  EXPECT_EQ(state["level"], 0);
  EXPECT_EQ(state["savedLevel"], 0) << "the level the preferences hold";
  ASSERT_TRUE(state.contains("ghost") && state.contains("bed")) << state.dump();
  EXPECT_EQ(state["ghost"].size(), 3U);
  EXPECT_EQ(state["bed"].size(), 3U);
  EXPECT_EQ(state["onBed"], false);
  EXPECT_EQ(state["tutorial"], false) << "the tap closed the steering tutorial";
  EXPECT_EQ(state["events"]["gameplayStart"], 1);
  EXPECT_EQ(state["events"]["touchStarted"], 1);
  EXPECT_FALSE(state.contains("ring")) << "the ring shows only under a finger";
}

}  // namespace

TEST(GameHost, EveryShaderTheFirstFramesDrawWithIsCompiledAheadAndTheFirstFrameWaitsForNoOther) {
  // The level starts faded: its first frames run the screen fade's full-screen pass, which
  // must not wait for the driver to compile its program then.
  const GameData data = GameData::locate("");
  RecordingScreen screen;
  GameHost host(screen, HostOptions{});
  ASSERT_EQ(host.start(shippedLevels(data), data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  const std::vector<std::string>& ahead = screen.shadersAhead();
  const std::vector<std::string>& later = screen.shadersLater();
  auto listed = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  // Every shader the first frame's scene draws with is compiled before it; one compiled for
  // later is not drawn then (it would hold the first frame up).
  host.frame();
  std::set<std::string> first;
  for (const engine::DrawRecord& record : screen.gpu().recordsOf(engine::DrawKind::Scene))
    for (engine::ObjectId id : record.renderers) {
      const auto* renderer = dynamic_cast<const engine::Renderer*>(engine::EngineObject::find(id));
      ASSERT_NE(renderer, nullptr);
      const auto* particles = dynamic_cast<const engine::ParticleSystemRenderer*>(renderer);
      if (particles != nullptr && (particles->system() == nullptr || particles->system()->particleCount() == 0))
        continue;  // nothing to draw
      const engine::Material* material = renderer->sharedMaterial();
      std::string shader = material != nullptr ? material->shaderName() : "";
      if (shader.empty())  // the renderer's default
        shader = particles != nullptr                                            ? "Wisp/Particle"
                 : dynamic_cast<const engine::MeshRenderer*>(renderer) != nullptr ? "Wisp/Lit"
                                                                                   : "Wisp/Sprite";
      first.insert(shader);
    }
  EXPECT_FALSE(first.empty());
  for (const std::string& name : first) EXPECT_TRUE(listed(ahead, name)) << name << " is compiled only when first drawn";
  for (const std::string& name : later)
    EXPECT_FALSE(listed(ahead, name)) << name << " is named both for the first frame and for later";
  for (int i = 0; i < 2; ++i) host.frame();
  const std::vector<engine::DrawRecord> passes = screen.gpu().recordsOf(engine::DrawKind::Blit);
  ASSERT_FALSE(passes.empty()) << "the start's fade draws through its material";
  for (const engine::DrawRecord& pass : passes)
    EXPECT_TRUE(listed(ahead, pass.material.shaderName())) << pass.material.shaderName() << " is compiled only when first drawn";
  // The interface's images with materials of their own (the covering wipe), shown or not
  // yet: the painter draws them through the same programs, so theirs are compiled ahead too.
  int materials = 0;
  for (engine::SceneObject* root : host.world().rootObjects())
    for (const engine::Image* image : root->getComponentsInChildren<engine::Image>(true)) {
      const engine::Material* material = image->material.get();
      if (material == nullptr) continue;
      ++materials;
      EXPECT_TRUE(listed(ahead, material->shaderName()) || listed(later, material->shaderName()))
          << image->object().name() << "'s " << material->shaderName() << " is compiled only when first drawn";
    }
  EXPECT_GT(materials, 0) << "the covering wipe draws through its material";
  host.finish(stderr);
}

TEST(GameHost, TheGuidesKeyShowsAndHidesTheGuidesFromTheNextFrame) {
  const GameData data = GameData::locate("");
  RecordingScreen screen;
  GameHost host(screen, HostOptions{});
  ASSERT_EQ(host.start(shippedLevels(data), data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  auto shown = [&] {
    const engine::GuideService* guides = host.world().findService<engine::GuideService>();
    return guides != nullptr && guides->shown();
  };
  const struct {
    int presses;
    bool shown;
  } steps[] = {{0, false}, {1, true}, {2, true}, {1, false}, {3, true}};
  for (const auto& step : steps) {
    screen.guideToggles = step.presses;
    host.frame();
    EXPECT_EQ(shown(), step.shown) << step.presses << " presses";
  }
  EXPECT_FALSE(host.world().service<engine::GuideService>().current().shapes().empty());
}
