/*
 * Plays sprite sequences through TutorialManager on a small canvas built in code and checks which
 * sprite is shown after a given number of frames. The Overlay fixture builds the scene, hands the
 * manager its shared variables and its sequence, and leaves the picture and caption box hidden
 * until a test calls Show. From then on time moves only through world.frame(), mostly by way of
 * play(), which samples the sprite after every frame.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/TutorialManager.h"

namespace {

using engine::Ref;

// Members are initialised in the order written, so world and assets must come before the
// references built from them, and parents before their children. An entry in times counts
// thirtieths of a second at speed 1: 15 lasts 0.5 s and 3 lasts 0.1 s.
struct Overlay {
  engine::World world;
  engine::AssetStore assets;
  SharedFloat& speed = assets.create<SharedFloat>("tutorialSpeed");
  SharedBool& showText = assets.create<SharedBool>("showTutorialText");
  TutorialType& steps = assets.create<TutorialType>("move");
  std::vector<engine::Sprite*> frames;
  engine::SceneObject& canvas = world.createObject("Canvas");
  engine::SceneObject& imageObject = world.createObject("TutorialImage", &canvas.transform());
  engine::SceneObject& box = world.createObject("CaptionBox", &canvas.transform());
  engine::SceneObject& caption = world.createObject("Caption", &box.transform());
  TutorialManager& manager = canvas.addComponent<TutorialManager>();

  explicit Overlay(std::vector<float> times) {
    canvas.addComponent<engine::Canvas>();
    for (std::size_t i = 0; i < times.size(); ++i) {
      auto& s = assets.create<engine::Sprite>("frame" + std::to_string(i));
      // Each sprite is one unit wider than the one before (100, 101, 102), so a size check also
      // tells the frames apart.
      s.setRect({0.0f, 0.0f, 100.0f + static_cast<float>(i), 50.0f});
      steps.sprites.push_back(Ref<engine::Sprite>(s));
      frames.push_back(&s);
    }
    steps.times = std::move(times);
    steps.text = "Drag to move";
    speed.set(1.0f);
    showText.set(true);
    manager.speedMultiplier = Ref<SharedFloat>(speed);
    manager.isToShowTutorialText = Ref<SharedBool>(showText);
    manager.tutorialType = Ref<TutorialType>(steps);
    manager.image = Ref<engine::Image>(imageObject.addComponent<engine::Image>());
    manager.tutorialTextUI = Ref<engine::Text>(caption.addComponent<engine::Text>());
    manager.tutorialColor = {1.0f, 0.5f, 0.0f, 1.0f};
    imageObject.setActive(false);
    box.setActive(false);
    // One frame passes with both objects hidden, so Show has to turn them on itself.
    world.frame();
  }
  // Sprites are compared by address; -1 means the image holds none of the fixture's sprites.
  int shownFrame() const {
    const engine::Sprite* s = manager.image->sprite.get();
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i] == s) return static_cast<int>(i);
    return -1;
  }
  // The frame index shown after each of `count` frames of play.
  std::vector<int> play(int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      world.frame();
      shown.push_back(shownFrame());
    }
    return shown;
  }
};

TEST(TutorialManager, FramesLastTheirTimesAndTheSequenceLoops) {
  Overlay o({15, 15, 30});
  o.manager.Show();
  EXPECT_EQ(o.shownFrame(), 0);
  EXPECT_TRUE(o.imageObject.activeSelf());
  EXPECT_TRUE(o.box.activeSelf());
  EXPECT_EQ(o.manager.tutorialTextUI->text, "Drag to move");
  EXPECT_EQ(o.manager.image->color, o.manager.tutorialColor);
  EXPECT_EQ(o.manager.image->rectTransform().size(), engine::Vec2(100, 50)) << "set to the sprite's native size";
  // Entry k is read after k + 1 frames, so shown[29] is the state after the 30th frame.
  const std::vector<int> shown = o.play(121);
  // 0.5 s is 30 frames at 60 fps: frame 0 for 30 frames, frame 1 for 30, frame 2 for 60.
  EXPECT_EQ(shown[28], 0);
  EXPECT_EQ(shown[29], 1);
  EXPECT_EQ(shown[58], 1);
  EXPECT_EQ(shown[59], 2);
  EXPECT_EQ(shown[117], 2);
  // Sixty subtractions of 1/60 s from 1 s land within a rounding error of zero: the
  // switch comes on the 120th frame or the one after.
  EXPECT_EQ(shown[120], 0) << "the first frame returns";
  // Frame 2 is 102 wide, so a width of 100 shows that the size was set again on the switch.
  EXPECT_EQ(o.manager.image->rectTransform().size(), engine::Vec2(100, 50));
}

TEST(TutorialManager, SpeedZeroOrAPauseHoldsTheFrame) {
  for (bool pauseInstead : {false, true}) {
    Overlay o({15, 15});
    o.manager.Show();
    if (pauseInstead) o.world.time().setTimeScale(0.0f);
    else o.speed.set(0.0f);
    const std::vector<int> shown = o.play(200);
    EXPECT_EQ(shown.back(), 0);
  }
}

TEST(TutorialManager, ALongFrameAdvancesByExactlyOneFrame) {
  Overlay o({3, 3, 3});
  o.manager.Show();
  static_cast<engine::FixedStepClock&>(o.world.clock()).setStep(1.0f);  // 1 s against 0.1 s frames
  EXPECT_EQ(o.play(2), (std::vector<int>{1, 2}));
}

TEST(TutorialManager, HidingTheCaptionAndRestartingWithAnotherSequence) {
  Overlay o({15, 15});
  o.showText.set(false);
  o.manager.Show();
  o.play(40);
  EXPECT_FALSE(o.box.activeSelf()) << "the caption box stays hidden through frame changes";
  EXPECT_EQ(o.shownFrame(), 1);
  // The second sequence starts while the first is still showing, with no Hide between. It reuses
  // frames[1], so shownFrame() reports 1 for its only sprite, and 30 frames of play outlast its
  // 10/30 s, which is 20 frames.
  TutorialType& tap = o.assets.create<TutorialType>("tap");
  tap.sprites = {Ref<engine::Sprite>(*o.frames[1])};
  tap.times = {10};
  o.manager.tutorialType = Ref<TutorialType>(tap);
  o.manager.Show();
  EXPECT_EQ(tap.currentIndex(), 0) << "a new Show starts at the first frame";
  o.play(30);
  EXPECT_EQ(o.shownFrame(), 1) << "a single frame is shown again each time its time runs out";
  o.manager.Hide();
  EXPECT_FALSE(o.imageObject.activeSelf());
  EXPECT_FALSE(o.manager.isShowing());
}

}  // namespace
