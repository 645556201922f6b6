// The covering image's fade: "_Progress" along the curve, the completion event only at
// the end of a covering fade, the shortcut while covered from the start, and the reset
// when the manager goes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "fade/FadeManagerBehaviour.h"

namespace {

using engine::Ref;

// A manager with its cover image below it, a curve from 0 to 1 over a second and frames of
// 0.1 s.
struct Cover {
  // The world is declared before the objects created in it, and the asset store before the assets,
  // because members are initialised in this order.
  engine::World world{std::make_unique<engine::FixedStepClock>(0.1f)};
  engine::AssetStore assets;
  engine::Material& material = assets.create<engine::Material>("FadeWipe");
  FixedFloat& speed = assets.create<FixedFloat>("fadeSpeed");
  Signal& completed = assets.create<Signal>("fadeCompleted");
  Signal& other = assets.create<Signal>("levelCovered");
  SharedBool& startFaded = assets.create<SharedBool>("startFaded");
  engine::SceneObject& root = world.createObject("FadeManager");
  engine::SceneObject& picture = world.createObject("Cover");
  FadeManagerBehaviour* manager = nullptr;
  // The two events are told apart by an offset: a raise of completed in frame 3 is stored as 3,
  // one of other as 103. This works while a test runs for fewer than 100 frames.
  std::vector<int> completions;  // the frame of each raise, either event

  explicit Cover(bool covered, float timeScale = 2.0f) {
    speed.setInitialValue(timeScale);
    startFaded.set(covered);
    picture.transform().setParent(&root.transform(), false);
    picture.addComponent<engine::Image>();
    // The callbacks capture this, so a Cover has to stay where it was constructed.
    completed.bind(root, [this] { completions.push_back(frameNumber()); });
    other.bind(root, [this] { completions.push_back(100 + frameNumber()); });
    // The root is inactive while the manager is added and its fields are filled, so that
    // activation finds them complete. The manager also starts disabled, so no fade step runs
    // before a test asks for one. Its image is not set here; it has to find the picture below it.
    root.setActive(false);
    manager = &root.addComponent<FadeManagerBehaviour>();
    manager->setEnabled(false);
    manager->fadeMaterial = Ref<engine::Material>(material);
    manager->transition = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    manager->timeScale = Ref<FixedFloat>(speed);
    manager->fadeCompleted = Ref<Signal>(completed);
    manager->startFaded = Ref<SharedBool>(startFaded);
    root.setActive(true);
    world.frame();  // the scene starts: creation
  }
  int frameNumber() const { return static_cast<int>(world.time().frameCount()); }
  float progress() const { return material.getFloat(FadeManagerBehaviour::kProgress); }
  // Advances the frames and records the progress after each one, rounded to two decimals so that
  // sums of float steps compare equal to plain literals.
  std::vector<float> run(int count) {
    std::vector<float> seen;
    for (int i = 0; i < count; ++i) {
      world.frame();
      seen.push_back(std::round(progress() * 100.0f) / 100.0f);
    }
    return seen;
  }
};

using Floats = std::vector<float>;

TEST(FadeManager, ACoveringFadeFollowsTheCurveAtItsSpeedAndCompletesInItsLastStep) {
  Cover c(false);
  EXPECT_FALSE(c.picture.activeSelf()) << "hidden while the screen is uncovered";
  EXPECT_EQ(c.manager->image->material.get(), &c.material) << "the material itself, not a copy";
  c.manager->StartFade(true);
  EXPECT_TRUE(c.picture.activeSelf());
  // Each frame adds 0.1 s × speed 2 = 0.2 to the clock, so the curve reaches 1 in five frames. The
  // sixth shows that nothing moves after the end.
  EXPECT_EQ(c.run(6), (Floats{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}));
  EXPECT_EQ(c.progress(), 1.0f) << "exactly 1 at the end";
  // Still one raise after the extra frame: the manager disabled itself when the fade completed.
  ASSERT_EQ(c.completions.size(), 1u);
  EXPECT_FALSE(c.manager->enabled());
  EXPECT_TRUE(c.picture.activeSelf()) << "covered stays shown";
}

TEST(FadeManager, AnUncoveringFadeWritesOneMinusTheCurveAndHidesWithoutAnEvent) {
  Cover c(false);
  // The event passed here is stored but not raised, as only a covering fade announces its end.
  c.manager->StartFadeOut(Ref<Signal>(c.other));
  EXPECT_EQ(c.run(5), (Floats{0.8f, 0.6f, 0.4f, 0.2f, 0.0f}));
  EXPECT_TRUE(c.completions.empty());
  EXPECT_FALSE(c.picture.activeSelf());
  // The event it was given stays for the next covering fade.
  c.manager->StartFade(true);
  c.run(5);
  ASSERT_EQ(c.completions.size(), 1u);
  // The offset shows which event it was: StartFade took the stored one in place of the original
  // completed event.
  EXPECT_GT(c.completions[0], 100) << "raised the event StartFadeOut stored";
}

TEST(FadeManager, CoveredFromTheStartTheFirstFadeInOnlyRaisesItsEventOnTheNextFrame) {
  Cover c(true);
  EXPECT_TRUE(c.picture.activeSelf());
  EXPECT_EQ(c.progress(), 1.0f);
  // Read before the call, so the expected raise can be given as exactly one frame later.
  const int called = c.frameNumber();
  c.manager->StartFadeIn(Ref<Signal>(c.other));
  // Clearing the shared flag is what limits the shortcut to the first fade in.
  EXPECT_FALSE(c.startFaded.get());
  EXPECT_FALSE(c.manager->enabled()) << "no step runs";
  c.run(2);
  // Two frames ran but there is one entry, so the raise is not repeated.
  EXPECT_EQ(c.completions, (std::vector<int>{100 + called + 1}));
  // A second one runs a normal fade.
  c.manager->StartFadeIn(Ref<Signal>(c.completed));
  EXPECT_TRUE(c.manager->enabled());
  c.run(5);
  // The shortcut's raise plus the one at the end of the five-frame fade.
  EXPECT_EQ(c.completions.size(), 2u);
}

TEST(FadeManager, AClockStuckAtZeroOrACurveEndingAtZeroCompletesOnTheFirstStep) {
  {
    Cover c(false, 0.0f);  // a speed of 0: the clock stays at 0
    c.manager->transition = engine::AnimationCurve::linear(0.0f, 0.25f, 1.0f, 1.0f);
    c.manager->StartFade(true);
    // One step is enough: a clock still at 0 after a step counts as finished, or the fade would
    // run forever and its event would never come. Progress is left at the curve's start, 0.25, and
    // not moved to 1.
    c.world.frame();
    EXPECT_EQ(c.progress(), 0.25f) << "the curve's value at 0";
    EXPECT_EQ(c.completions.size(), 1u);
  }
  {
    Cover c(false);
    c.world.time().setTimeScale(0.0f);  // the game paused: no frame time
    c.manager->StartFade(false);
    c.world.frame();
    // An uncovering fade writes 1 - curve(0) = 1, so the material still says covered. Hiding the
    // picture is what clears the screen.
    EXPECT_EQ(c.progress(), 1.0f);
    EXPECT_FALSE(c.picture.activeSelf());
  }
  {
    Cover c(false);
    c.manager->transition = engine::AnimationCurve{};
    // The single key lies at -1, so the curve has already ended when the clock starts from 0.
    c.manager->transition.addKey(-1.0f, 0.5f);
    c.manager->StartFade(true);
    c.world.frame();
    EXPECT_EQ(c.completions.size(), 1u);
    EXPECT_FALSE(c.manager->enabled());
  }
}

TEST(FadeManager, DestroyingTheManagerSetsTheMaterialsProgressBackToZero) {
  Cover c(true);
  EXPECT_EQ(c.progress(), 1.0f);
  // The material belongs to the asset store and outlives the manager, so a value left at 1 would
  // carry over to its next user. The reset is checked after a further frame.
  c.world.destroy(c.root);
  c.world.frame();
  EXPECT_EQ(c.progress(), 0.0f);
}

}  // namespace
