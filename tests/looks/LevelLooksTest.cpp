// The level's looks in the whole game, headless: every object dressed once (after many
// frames and after a reload), poses that follow the animators, the shot's beam, marker and
// sparks, and the reaper's hit and death.
#include <gtest/gtest.h>

#include <set>

#include "engine/log/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostBuster.h"
#include "level/DecorationScatter.h"
#include "level/DecorationTemplate.h"
#include "looks/BedLook.h"
#include "looks/BusterLook.h"
#include "looks/DecorationLook.h"
#include "looks/GhostLook.h"
#include "looks/HitMarkerLook.h"
#include "looks/LevelAppearance.h"
#include "looks/ReaperLook.h"
#include "looks/VisionFan.h"
#include "shared/Signal.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "theme/ThemeData.h"

namespace {

using testing_support::GameFixture;

// Runs the whole game headless and dresses it by hand, so the tests can read what the looks make
// of the game's state. A test first runs some frames, because the look components are there only
// after dressing, then changes the game through a trigger, a signal, the joystick or a moved
// object, and runs more frames before reading poses, scales and renderers. The searches walk the
// world's roots and skip templates and objects about to be destroyed, so the counts cover live
// objects alone. The decoration test builds its own game but keeps the same order of dressing and
// then running a frame.
struct LookedGame {
  GameFixture g{{{testing_support::roadsLevel(90.0f), false}}};
  LevelAppearance looks;

  // An object that appears during one frame is dressed at the start of the next turn, which is why
  // tests run further frames after something spawns before they ask for its looks.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      looks.dress(g.world);
      g.world.frame();
    }
  }
  // The pointers belong to the scene and must be fetched again after a reload, which replaces the
  // level's objects.
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> found;
    for (engine::SceneObject* root : g.world.rootObjects()) {
      if (root->isTemplate() || root->isDestroyRequested()) continue;
      for (T* t : root->getComponentsInChildren<T>(true)) found.push_back(t);
    }
    return found;
  }
  // A root itself counts as well as what hangs below it; the ghost's wisp puffs are roots and
  // would be missed otherwise.
  int objectsNamed(const std::string& name) const {
    int n = 0;
    for (engine::SceneObject* root : g.world.rootObjects())
      if (!root->isTemplate() && !root->isDestroyRequested())
        for (engine::Transform* t : root->getComponentsInChildren<engine::Transform>(true))
          n += t->object().name() == name ? 1 : 0;
    return n;
  }
};

TEST(LevelLooks, EachThingIsDressedOnceAcrossFramesAndReloads) {
  LookedGame game;
  ASSERT_TRUE(game.g.built) << game.g.problems.front().text();
  game.frames(90);
  // The same numbers are asked before and after the reload, so a second dressing or a leftover
  // from the old level shows as a surplus, such as four fans for two busters.
  auto expectOnce = [&](const char* when) {
    EXPECT_EQ(game.all<GhostLook>().size(), 1U) << when;
    EXPECT_EQ(game.all<BusterLook>().size(), 2U) << when;
    EXPECT_EQ(game.all<VisionFan>().size(), 2U) << when;
    EXPECT_EQ(game.all<HitMarkerLook>().size(), 2U) << when;
    EXPECT_EQ(game.all<BedLook>().size(), 1U) << when;
    EXPECT_EQ(game.objectsNamed("GhostHead"), 1) << when;
    EXPECT_EQ(game.objectsNamed("WallTop"), 1) << when;
    EXPECT_EQ(game.objectsNamed("FloorPlinth"), 1) << when;
    EXPECT_EQ(game.objectsNamed("GhostWisp"), 8) << when << ": the old ghost's wisp goes with it";
  };
  expectOnce("after 90 frames");
  const std::size_t materials = game.looks.kit().materialCount();
  // Kept only to compare addresses; it is not read through after the reload.
  engine::SceneObject* first = game.g.level();
  game.g.assets.find<Signal>("requestReloadLevel")->raise();
  game.frames(90);
  ASSERT_NE(game.g.level(), first) << "the reload brought a new clone";
  expectOnce("after the reload");
  EXPECT_EQ(game.looks.kit().materialCount(), materials) << "levels share the materials";
  EXPECT_EQ(game.g.log.count(engine::LogLevel::Error), 0U);
}

TEST(LevelLooks, PosesFollowTheAnimators) {
  LookedGame game;
  game.frames(30);
  GhostLook* ghost = game.all<GhostLook>().at(0);
  const engine::Vec3 idleTilt = ghost->body()->localEulerAngles();
  auto* anim = game.g.find("Ghost").getComponent<engine::Animator>();
  // Left pending, the trigger could take the animator out of the walk again before the state is
  // checked.
  anim->resetTrigger("idle");  // pending since the ghost's first frame
  anim->setTrigger("walk");
  game.frames(20);
  ASSERT_EQ(anim->currentStateName(), "walk");
  EXPECT_GT(ghost->pose().lean, 10.0f) << "walking leans into the glide";
  EXPECT_NE(ghost->body()->localEulerAngles(), idleTilt);
  anim->setTrigger("idle");
  game.frames(20);
  EXPECT_LT(ghost->pose().lean, 3.0f) << "idle stands upright again";

  // Steered, the ghost glides and is shown walking whatever its animator says.
  game.g.input.press({540.0f, 400.0f});
  // The frame between press and move lets the game take in where the finger went down, so the move
  // of 120 in y counts as steering from that point.
  game.frames(1);
  game.g.input.move({540.0f, 520.0f});
  game.frames(20);
  EXPECT_GT(ghost->pose().lean, 10.0f);

  // The patrol walks; the standing buster stands. Walking legs swing from frame to frame.
  BusterLook* walker = game.g.find("Buster0").getComponent<BusterLook>();
  BusterLook* stander = game.g.find("Buster1").getComponent<BusterLook>();
  // The two start at opposite extremes so that the first sample replaces both.
  float lowest = 1e9f;
  float highest = -1e9f;
  for (int i = 0; i < 48; ++i) {
    game.frames(1);
    lowest = std::min(lowest, walker->pose().legs);
    highest = std::max(highest, walker->pose().legs);
    EXPECT_EQ(stander->pose().legs, 0.0f);
  }
  // The walk pose reaches 30 and -30, a full swing of 60, so legs that only went from 0 to 30 and
  // back would fail.
  EXPECT_GT(highest - lowest, 30.0f) << "a stride swings the legs both ways";
}

// The wisp shows only puffs that have a place of their own, and stretches behind a gliding
// ghost; the blob shadows keep their turn while the characters turn; the bed's sparkle spins.
TEST(LevelLooks, TheWispTrailsTheGhostTheShadowsKeepTheirTurnAndTheSparkleSpins) {
  LookedGame game;
  std::vector<engine::Transform*> puffs;
  // Checks from the very first frame, when the wisp has the least history to place its puffs by;
  // the list is rebuilt each time because the puffs may not be there yet.
  for (int frame = 0; frame < 12; ++frame) {
    game.frames(1);
    puffs.clear();
    for (engine::SceneObject* root : game.g.world.rootObjects())
      if (root->name() == "GhostWisp") puffs.push_back(&root->transform());
    for (engine::Transform* puff : puffs) {
      // A hidden puff may lie anywhere, the origin included. The distance check needs a level
      // where the ghost starts well away from the origin.
      if (puff->object().getComponent<engine::MeshRenderer>()->enabled()) {
        EXPECT_GT(glm::length(puff->position()), 1.0f) << "frame " << frame << ": a shown puff is never at the origin";
      }
    }
  }
  ASSERT_EQ(puffs.size(), 8U);
  for (engine::Transform* puff : puffs) EXPECT_TRUE(puff->object().getComponent<engine::MeshRenderer>()->enabled());

  engine::Transform& ghost = game.g.find("Ghost").transform();
  engine::Transform& shadow = game.g.find("Ghost/GhostShadow").transform();
  const engine::Quat shadowTurn = shadow.rotation();
  engine::Transform& sparkle = game.g.find("Bed/BedSparkle").transform();
  const engine::Vec3 sparkleFacing = sparkle.forward();
  game.g.input.press({540.0f, 400.0f});
  game.frames(1);
  game.g.input.move({700.0f, 520.0f});
  game.frames(20);
  const engine::Vec3 head = game.g.find("Ghost/GhostLookBody/GhostWispStart").transform().position();
  float behind = 0.0f;
  // Relies on the puffs being listed in the order of the trail, which here is the order of the
  // world's roots. Starting from 0, the first puff must already be clear of the head.
  for (engine::Transform* puff : puffs) {
    const float d = glm::length(puff->position() - head);
    EXPECT_GT(d, behind) << "each puff farther behind than the one before";
    behind = d;
  }
  EXPECT_GT(behind, 0.2f);
  EXPECT_NE(ghost.rotation(), shadowTurn) << "the ghost turned to glide";
  // A quaternion and its negative are the same turn, hence the absolute value; 0.99999 allows
  // about half a degree.
  EXPECT_GT(std::abs(glm::dot(shadow.rotation(), shadowTurn)), 0.99999f) << "its shadow did not";
  // A dot product below 0.99 means the two facings are more than about 8 degrees apart.
  EXPECT_LT(glm::dot(sparkle.forward(), sparkleFacing), 0.99f) << "the sparkle turns";
}

TEST(LevelLooks, AShotShowsTheBeamTheMarkerAndTheSparksUntilTheCatch) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& busterObject = game.g.find("Buster1");
  auto* buster = busterObject.getComponent<GhostBuster>();
  auto* look = busterObject.getComponent<BusterLook>();
  auto* marker = buster->hitCircle->getComponent<HitMarkerLook>();
  EXPECT_FALSE(look->beamShown());
  EXPECT_FALSE(marker->shown()) << "parked below the floor until the shot";
  ASSERT_NE(buster->fx->object().getComponent<engine::ParticleSystemRenderer>(), nullptr);

  // Called directly, so the shot does not depend on the buster's sight or on where the ghost
  // happens to stand.
  buster->GhostFounded(game.g.find("Ghost").transform().position());
  game.frames(20);
  EXPECT_TRUE(look->beamShown());
  EXPECT_TRUE(marker->shown());
  EXPECT_GT(buster->fx->particleCount(), 0) << "the shot's sparks stream";
  EXPECT_GT(look->pose().aim, 0.9f) << "the blaster is levelled";

  ASSERT_GT(game.g.framesUntil("ghostCaught", 120), 0);
  // The wait before this runs through the fixture, which is not given the looks, so these frames
  // dress the world again and let the pose follow the catch.
  game.frames(2);
  EXPECT_FALSE(look->beamShown()) << "the busters celebrate once the ghost is caught";
  EXPECT_GT(look->pose().cheer, 0.0f);
}

TEST(LevelLooks, TheReaperIsDressedReactsToHitsAndShrinksAwayAtItsDeath) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& bed = game.g.find("Bed");
  auto* manager = bed.getComponent<BedManager>();
  game.g.find("Ghost").transform().setPosition(bed.transform().position());
  // Putting the ghost on the bed brings the reaper within a few frames; the loop stops as soon as
  // it is there, and the check after it fails the test if ten were not enough.
  for (int i = 0; i < 10 && manager->reaper() == nullptr; ++i) game.frames(1);
  ASSERT_NE(manager->reaper(), nullptr);
  game.frames(2);
  auto* reaper = manager->reaper()->getComponent<ReaperLook>();
  ASSERT_NE(reaper, nullptr) << "the reaper, a child of the bed, gets its looks";
  EXPECT_EQ(game.all<ReaperLook>().size(), 1U);
  game.frames(30);
  // No sparks before the hit, so those counted later come from the hit itself.
  EXPECT_EQ(reaper->sparks()->particleCount(), 0);

  game.g.assets.find<Signal>("hitReaper")->raise();
  // Read early on purpose: the hit pose is back upright at its end, so a longer wait would find no
  // lean.
  game.frames(4);
  EXPECT_GT(reaper->pose().lean, 5.0f) << "knocked back";
  EXPECT_GT(reaper->pose().flash, 0.0f);
  EXPECT_GT(reaper->sparks()->particleCount(), 0);

  game.g.assets.find<Signal>("reaperDeath")->raise();
  game.frames(90);
  EXPECT_LT(reaper->body()->localScale().x, 0.05f) << "gone at the end of its death";
  // The shrunken reaper is still in the scene and keeps its one look, without being dressed a
  // second time.
  EXPECT_EQ(game.all<ReaperLook>().size(), 1U);
}

}  // namespace

namespace {

TEST(LevelLooks, DecorationsTakeTheThemesTemplatesAndATemplateOfAnUnknownShapeIsLeftOutWithAWarning) {
  LevelPlan plan = testing_support::roadsLevel(90.0f);
  plan.decorations = DecorationScatter::place(plan, {});
  // With no decorations the mesh checks below would have nothing to look at.
  ASSERT_FALSE(plan.decorations.empty());
  GameFixture g{{{plan, false}}};
  ASSERT_TRUE(g.built) << g.problems.front().text();
  LevelAppearance looks;
  // Gathers the names in a set, so the result tells which meshes are in use and not how many
  // decorations use them.
  auto meshes = [&] {
    std::set<std::string> names;
    for (engine::SceneObject* root : g.world.rootObjects())
      if (!root->isTemplate() && !root->isDestroyRequested())
        for (DecorationLook* d : root->getComponentsInChildren<DecorationLook>(true)) {
          EXPECT_EQ(d->object().getComponent<engine::Collider>(), nullptr) << "a decoration has no body";
          for (engine::MeshFilter* f : d->object().getComponentsInChildren<engine::MeshFilter>(true))
            names.insert(f->mesh()->name());
        }
    return names;
  };
  for (int i = 0; i < 3; ++i) {
    looks.dress(g.world);
    g.world.frame();
  }
  const std::set<std::string> builtIn{"Decoration tuft", "Decoration tile", "Decoration sparkle"};
  const std::set<std::string> drawn = meshes();
  EXPECT_GE(drawn.size(), 2U) << "without a theme, the built-in templates, mixed";
  for (const std::string& m : drawn) EXPECT_EQ(builtIn.count(m), 1U) << m;

  auto& stones = g.assets.create<DecorationTemplate>("stones");
  stones.shape = "tile";
  auto& odd = g.assets.create<DecorationTemplate>("odd");
  odd.shape = "cube";
  auto& theme = g.assets.create<ThemeData>("stony");
  theme.themeRefereceValues.add("decorationOdd", engine::Ref<engine::EngineObject>(odd));
  theme.themeRefereceValues.add("decorationStones", engine::Ref<engine::EngineObject>(stones));
  // Starts capturing just before the theme is applied, so the count below covers the change of
  // theme alone.
  engine::LogCapture log;
  looks.applyTheme(theme);
  // Applying the theme is followed by a dressing, and the meshes are read without running another
  // frame.
  looks.dress(g.world);
  EXPECT_EQ(meshes(), std::set<std::string>{"Decoration tile"}) << "every decoration redrawn with the theme's one template";
  // The warning comes once for the template, although at least two decorations are redrawn.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "odd has the shape \"cube\""), 1U);
}

}  // namespace
