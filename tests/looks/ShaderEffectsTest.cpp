// The material effects in the whole game, headless, as the looks draw them: the bed's glow
// from the start of play until the ghost is in it, a buster's cone flash when the ghost is
// spotted, and the reaper's dissolve at its death.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostBuster.h"
#include "looks/LevelAppearance.h"
#include "shared/Signal.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "util/MaterialFloatPropertySetter.h"
#include "util/ShaderAnimator.h"

namespace {

// GameFixture steps only the world, so nothing in it dresses the looks. Tests here step through
// frames(); calling g.world.frame() or g.tap() directly would run a frame the looks never took
// part in.
struct LookedGame {
  testing_support::GameFixture g{{{testing_support::roadsLevel(90.0f), false}}};
  LevelAppearance looks;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Dressing comes first, so it works on the state the frame before left behind. Something
      // gameplay changes during a frame reaches dress() only on the next pass.
      looks.dress(g.world);
      g.world.frame();
    }
  }
  static float value(engine::SceneObject& object, const char* part, const char* property) {
    for (engine::MeshRenderer* r : object.getComponentsInChildren<engine::MeshRenderer>(true))
      if (r->object().name() == part) return r->material()->getFloat(property);
    // The failure is recorded without stopping the test. The -1 lies outside the 0 to 1 that the
    // tests expect of these properties.
    ADD_FAILURE() << "no part " << part << " on " << object.name();
    return -1.0f;
  }
};

TEST(ShaderEffects, TheBedGlowsFromTheStartOfPlayUntilTheGhostIsInIt) {
  LookedGame game;
  // The clock is fixed at 60 frames a second, so 30 frames are half a second of play and the
  // bounds 0.3 and 0.6 bracket 0.5.
  game.frames(30);
  engine::SceneObject& bed = game.g.find("Bed");
  const float glow = LookedGame::value(bed, "BedBlanket", "_GlowTime");
  EXPECT_GT(glow, 0.3f) << "counting the seconds of play";
  EXPECT_LT(glow, 0.6f);
  EXPECT_EQ(LookedGame::value(bed, "BedFrame", "_GlowTime"), glow) << "every part of the bed pulses together";
  EXPECT_EQ(LookedGame::value(bed, "BedBlanket", "_GlowEnd"), 0.0f);

  auto* manager = bed.getComponent<BedManager>();
  game.g.find("Ghost").transform().setPosition(bed.transform().position());
  // Putting the ghost on the bed does not bring the reaper at once; the manager needs frames to
  // notice it. The limit of 10 turns a reaper that never comes into a failure instead of an
  // endless loop.
  for (int i = 0; i < 10 && manager->reaper() == nullptr; ++i) game.frames(1);
  ASSERT_NE(manager->reaper(), nullptr);
  // 70 frames are about 1.17 seconds, time enough for the fade to end at exactly 1.
  game.frames(70);
  EXPECT_EQ(LookedGame::value(bed, "BedBlanket", "_GlowEnd"), 1.0f) << "faded out once the ghost is in the bed";
}

TEST(ShaderEffects, ACatchFlashesTheConeWhiteAndItFadesBack) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& busterObject = game.g.find("Buster1");
  auto* flash = busterObject.getComponent<MaterialFloatPropertySetter>();
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(flash->renderer.get(), nullptr) << "the cone's look hands over its renderer";
  EXPECT_EQ(flash->renderer->object().name(), "VisionFan");
  EXPECT_EQ(flash->renderer->material()->getFloat("_Flash"), 0.0f);

  // The sighting is reported directly, so the test does not depend on steering the ghost into the
  // cone.
  busterObject.getComponent<GhostBuster>()->GhostFounded(game.g.find("Ghost").transform().position());
  game.frames(2);
  // The flash is already fading after two frames, hence a lower bound and not an exact 1.
  EXPECT_GT(flash->renderer->material()->getFloat("_Flash"), 0.8f);
  const auto* other = game.g.find("Buster0").getComponent<MaterialFloatPropertySetter>();
  ASSERT_NE(other->renderer.get(), nullptr);
  EXPECT_FALSE(other->renderer->hasOwnMaterial()) << "only the buster that saw the ghost flashes";
  EXPECT_EQ(other->renderer->sharedMaterial()->getFloat("_Flash"), 0.0f);
  const engine::Color alert = game.looks.kit().palette().get("coneAlert");
  EXPECT_EQ(flash->renderer->sharedMaterial()->color(), alert) << "the flash is on the alert colour";

  // The duration is in seconds, so 60 frames each. The cast drops a fraction of a frame and the 2
  // more make up for it: 0.25 seconds would give 15 + 2 = 17 frames.
  game.frames(static_cast<int>(flash->duration * 60.0f) + 2);
  EXPECT_EQ(flash->renderer->material()->getFloat("_Flash"), 0.0f) << "the cone is its alert colour again";
  // A new theme repaints the cone's alert colour; the flash's copy follows it.
  LevelPalette night;
  night.set("coneAlert", engine::Color{0.2f, 0.1f, 0.9f, 0.7f});
  game.looks.setPalette(night);
  game.frames(2);
  EXPECT_EQ(flash->renderer->sharedMaterial()->color(), (engine::Color{0.2f, 0.1f, 0.9f, 0.7f}));
}

TEST(ShaderEffects, TheBusterThatSeesTheGhostShowsAnAlertMarkFacingTheCamera) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& seer = game.g.find("Buster1");
  engine::SceneObject& alert = game.g.find("Buster1/Alert");
  EXPECT_FALSE(alert.activeInHierarchy());
  seer.getComponent<GhostBuster>()->GhostFounded(game.g.find("Ghost").transform().position());
  game.frames(2);
  EXPECT_TRUE(alert.activeInHierarchy());
  EXPECT_FALSE(game.g.find("Buster0/Alert").activeInHierarchy()) << "only over the buster that saw the ghost";
  // The sprite's face (its -z) turned to the camera, whichever way the buster faces.
  const engine::Camera* camera = engine::Camera::main(game.g.world);
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 toCamera = glm::normalize(camera->transform().position() - alert.transform().position());
  const engine::Vec3 face = alert.transform().rotation() * engine::Vec3{0.0f, 0.0f, -1.0f};
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; 0.999
  // allows about 2.6 degrees.
  EXPECT_GT(glm::dot(face, toCamera), 0.999f);
  EXPECT_EQ(alert.getComponent<engine::SpriteRenderer>()->sprite()->name(), "alertMark");
}

TEST(ShaderEffects, TheReaperDissolvesInTheSecondOfItsDeath) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& bed = game.g.find("Bed");
  auto* manager = bed.getComponent<BedManager>();
  game.g.find("Ghost").transform().setPosition(bed.transform().position());
  for (int i = 0; i < 10 && manager->reaper() == nullptr; ++i) game.frames(1);
  ASSERT_NE(manager->reaper(), nullptr);
  // Ten frames with the reaper standing there show that its arrival alone does not start the
  // dissolve.
  game.frames(10);
  engine::SceneObject& reaper = *manager->reaper();
  EXPECT_EQ(LookedGame::value(reaper, "ReaperRobe", "_Dissolve"), 0.0f);

  // Raising the signal by hand fixes the moment of death, so the frames below count from a known
  // start: 30 of them are half the second, and 0.3 to 0.7 brackets 0.5.
  game.g.assets.find<Signal>("reaperDeath")->raise();
  game.frames(30);
  const float halfway = LookedGame::value(reaper, "ReaperRobe", "_Dissolve");
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
  EXPECT_EQ(LookedGame::value(reaper, "ScytheBlade", "_Dissolve"), halfway) << "the whole reaper goes";
  // With the 30 before, this makes 70 frames, just past the full second.
  game.frames(40);
  EXPECT_EQ(LookedGame::value(reaper, "ReaperRobe", "_Dissolve"), 1.0f);
  EXPECT_FALSE(reaper.getComponent<ShaderAnimator>()->enabled()) << "done, it sleeps";
}

}  // namespace
