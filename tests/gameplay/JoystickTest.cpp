/*
 * Drives the joystick with scripted finger input on a small hand-built canvas and checks what it
 * writes and shows: the shared speed and vector, the base and handle, the steering state and the
 * touch signals. A press places the base and starts a touch, moves set the deflection measured
 * from the press point, and a lift ends the touch and hides the picture again. Input is queued
 * first and takes effect when the world steps a frame, so the split of press, move and release
 * over frames is part of what each test checks. Locks are called directly between frames, because
 * their effect depends on whether the press belongs to the current frame.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"

namespace {

using engine::Ref;
using engine::Vec2;

// Holds everything a joystick needs, wired by hand. The members are initialised in the order they
// are declared, so the world and the assets must stay above the references created from them, the
// canvas above the base, and the base above the handle. The signal listeners capture this, so a
// Stick must stay where it was built.
struct Stick {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  SharedFloat& speed = assets.create<SharedFloat>("joySpeed");
  SharedFloat& angle = assets.create<SharedFloat>("joyAngle");
  SharedVector2& vector = assets.create<SharedVector2>("joyVector");
  std::vector<std::string> events;
  engine::SceneObject& canvasObject = world.createObject("Canvas");
  engine::SceneObject& base = world.createObject("Joystick", &canvasObject.transform());
  engine::SceneObject& handle = world.createObject("Handle", &base.transform());
  Joystick* stick = nullptr;

  Stick() {
    input.setScreenSize({1080.0f, 2340.0f});
    world.setInputBackend(&input);
    // Lives until the constructor ends, so the joystick's references below are assigned before its
    // deferred creation takes place.
    engine::World::DeferCreation fieldsFirst(world);
    canvasObject.addComponent<engine::Canvas>();
    auto& baseRect = engine::RectTransform::on(base);
    // With both anchors at (0, 0) the base's anchored position counts from the canvas's
    // bottom-left corner, the same origin the tests use for the finger.
    baseRect.setAnchors({0, 0}, {0, 0});
    // The base image and the handle begin hidden, so a test that finds them visible knows that a
    // press showed them.
    base.addComponent<engine::Image>().setEnabled(false);
    engine::RectTransform::on(handle);
    handle.addComponent<engine::Image>();
    handle.setActive(false);
    stick = &base.addComponent<Joystick>();
    stick->joy = Ref<engine::SceneObject>(handle);
    stick->joySpeed = Ref<SharedFloat>(speed);
    stick->joyAngle = Ref<SharedFloat>(angle);
    stick->joyVector = Ref<SharedVector2>(vector);
    stick->canvas = Ref<engine::RectTransform>(engine::RectTransform::on(canvasObject));
    auto& started = assets.create<Signal>("touchStarted");
    auto& finished = assets.create<Signal>("touchFinished");
    started.bind(canvasObject, [this] { events.emplace_back("touchStarted"); });
    finished.bind(canvasObject, [this] { events.emplace_back("touchFinished"); });
    stick->touchStarted = Ref<Signal>(started);
    stick->touchFinished = Ref<Signal>(finished);
  }
  Vec2 handleOffset() { return engine::RectTransform::on(handle).anchoredPosition(); }
  Vec2 basePosition() { return engine::RectTransform::on(base).anchoredPosition(); }
};

TEST(Joystick, TheDeflectionFollowsTheFingerInsideTheRing) {
  struct Case {
    const char* what;
    Vec2 offset;  // finger from where it went down, pixels
    float speed;
    Vec2 direction;
    Vec2 handle;  // canvas units: the pixel offset, capped at 32
  };
  // The speed is the capped offset over 64: 10 pixels give 10 / 64 = 0.156. For (300, -400) the
  // length is 500 and the direction (0.6, -0.8); capped at 32 the handle sits at (19.2, -25.6) and
  // the speed is 32 / 64 = 0.5.
  const Case cases[] = {
      {"10 pixels right", {10, 0}, 10.0f / 64.0f, {1, 0}, {10, 0}},
      {"32 pixels up: the handle touches the ring", {0, 32}, 0.5f, {0, 1}, {0, 32}},
      {"far away: capped at (64 - 32) / 64", {300, -400}, 0.5f, {0.6f, -0.8f}, {19.2f, -25.6f}},
      {"on the centre: no direction", {0, 0}, 0.0f, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // A new stick for each case keeps the outputs of one from passing as the result of the next.
    Stick s;
    s.world.frame();
    const Vec2 down{300.0f, 500.0f};
    s.input.press(down);
    // The press gets a frame of its own, so the centre is fixed before the finger moves away from
    // it.
    s.world.frame();
    s.input.move(down + c.offset);
    s.world.frame();
    EXPECT_NEAR(s.speed.get(), c.speed, 1e-5f) << c.what;
    EXPECT_NEAR(glm::distance(s.vector.get(), c.direction), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::distance(s.handleOffset(), c.handle), 0.0f, 1e-3f) << c.what;
    // Steering leaves the angle at zero whatever the direction; only the speed and the vector
    // carry the deflection.
    EXPECT_EQ(s.angle.get(), 0.0f);
  }
}

TEST(Joystick, ThePressPutsTheBaseUnderTheFingerInCanvasUnits) {
  Stick s;
  s.world.frame();
  s.input.press({540.0f, 1170.0f});  // the middle of a 1080 x 2340 screen
  s.world.frame();
  // The width is read from the canvas because it follows from the screen's shape: 812 units for
  // 2340 pixels make 1080 pixels about 374.8 units, so x should be near 187.4.
  const float canvasWidth = engine::RectTransform::on(s.canvasObject).size().x;
  EXPECT_NEAR(s.basePosition().x, 540.0f * canvasWidth / 1080.0f, 1e-3f);
  EXPECT_NEAR(s.basePosition().y, 406.0f, 1e-3f) << "812 units high: the middle is 406";
  EXPECT_TRUE(s.base.getComponent<engine::Image>()->enabled());
  EXPECT_TRUE(s.handle.activeSelf());
  // The state is 1 while a finger steers and -1 once the touch has ended.
  EXPECT_EQ(s.stick->steeringState(), 1);
  EXPECT_EQ(s.events, std::vector<std::string>{"touchStarted"});
  s.input.release({540.0f, 1170.0f});
  s.world.frame();
  EXPECT_FALSE(s.base.getComponent<engine::Image>()->enabled());
  EXPECT_FALSE(s.handle.activeSelf());
  EXPECT_EQ(s.stick->steeringState(), -1);
  EXPECT_EQ(s.events, (std::vector<std::string>{"touchStarted", "touchFinished"}));
}

TEST(Joystick, APressAndReleaseInOneFrameRunAllThreeSteps) {
  Stick s;
  s.world.frame();
  s.input.press({100.0f, 100.0f});
  s.input.release({100.0f, 100.0f});
  s.world.frame();
  EXPECT_EQ(s.events, (std::vector<std::string>{"touchStarted", "touchFinished"}));
  EXPECT_EQ(s.speed.get(), 0.0f);
}

TEST(Joystick, APressAndALiftInOneFrameKeepTheirOrder) {
  // Pressed and lifted: a quick tap, all three steps in the frame. Lifted and pressed
  // again: the end of one drag in the frame and the start of the next in the one after,
  // which then steers while the finger is held.
  struct Case {
    const char* what;
    bool liftFirst;
    std::vector<std::string> inTheFrame;
    std::vector<std::string> after;
    int state;
    float speedAfterAMove;
  };
  // In the second case a drag is already running, so the shared frame holds its lift and a new
  // press. That frame only finishes the old touch. The press at (540, 700) starts in the next one,
  // and the move to (540, 800) is 100 pixels, capped to a speed of 0.5. After the tap no finger is
  // down, so the same move gives 0.
  const Case cases[] = {
      {"press, then lift", false, {"touchStarted", "touchFinished"}, {"touchStarted", "touchFinished"}, -1, 0.0f},
      {"lift, then press", true, {"touchStarted", "touchFinished"}, {"touchStarted", "touchFinished", "touchStarted"}, 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stick s;
    s.world.frame();
    if (c.liftFirst) {
      s.input.press({540.0f, 900.0f});
      s.world.frame();
      s.input.release({540.0f, 900.0f});
    }
    s.input.press({540.0f, 700.0f});
    if (!c.liftFirst) s.input.release({540.0f, 700.0f});
    s.world.frame();
    EXPECT_EQ(s.events, c.inTheFrame);
    // Gives a press held back by the lift its turn; after a plain tap this frame must add no
    // event.
    s.world.frame();
    EXPECT_EQ(s.events, c.after);
    EXPECT_EQ(s.stick->steeringState(), c.state);
    EXPECT_EQ(s.handle.activeSelf(), c.state == 1);
    s.input.move({540.0f, 800.0f});
    s.world.frame();
    EXPECT_EQ(s.speed.get(), c.speedAfterAMove);
  }
}

TEST(Joystick, AStormOfTapsStartsAndFinishesATouchForEachInOrder) {
  Stick s;
  s.world.frame();
  for (int frame = 0; frame < 10; ++frame) {
    // Ten taps in each of ten frames make 100 touches and so 200 events. Taps still waiting after
    // the loop are worked off until the input is idle.
    for (int i = 0; i < 10; ++i) {
      const Vec2 at{100.0f + 8.0f * static_cast<float>(i), 300.0f + 20.0f * static_cast<float>(frame)};
      s.input.press(at);
      s.input.release(at);
    }
    s.world.frame();
  }
  while (!s.input.idle()) s.world.frame();
  s.world.frame();
  ASSERT_EQ(s.events.size(), 200U);
  // Even places must be starts and odd ones finishes, so two touches that were merged, dropped or
  // swapped would show up here.
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    ASSERT_EQ(s.events[i], i % 2 == 0 ? "touchStarted" : "touchFinished") << "event " << i;
  }
  EXPECT_EQ(s.stick->steeringState(), -1);
  EXPECT_EQ(s.speed.get(), 0.0f);
}

TEST(Joystick, LockingAndReleasing) {
  Stick s;
  s.world.frame();
  // A press while locked is ignored; unlocked in a later frame, before the lift, the lift
  // still releases.
  s.stick->MovementLock();
  s.input.press({100.0f, 100.0f});
  s.world.frame();
  EXPECT_TRUE(s.events.empty());
  // This frame makes the press an old one. A release in the press's own frame would take it up and
  // announce a start.
  s.world.frame();
  s.stick->MovementRelease();
  EXPECT_TRUE(s.events.empty());
  s.input.release({100.0f, 100.0f});
  s.world.frame();
  EXPECT_EQ(s.events, std::vector<std::string>{"touchFinished"});

  // A lock during a drag zeroes the outputs at once and keeps the steering state; a
  // release while the finger is still down resumes steering next frame, without a new
  // press, with the base and handle still hidden.
  s.events.clear();
  s.input.press({200.0f, 200.0f});
  s.world.frame();
  s.input.move({260.0f, 200.0f});
  s.world.frame();
  EXPECT_EQ(s.speed.get(), 0.5f);
  s.stick->MovementLock();
  // No frame is stepped after the lock, so the zeroes must be written by the lock itself.
  EXPECT_EQ(s.speed.get(), 0.0f);
  EXPECT_EQ(s.vector.get(), Vec2(0.0f));
  EXPECT_EQ(s.stick->steeringState(), 1);
  s.stick->MovementRelease();
  // The finger is still 60 pixels from its press point, beyond the cap of 32, so the speed returns
  // to 0.5 without a second start.
  s.world.frame();
  EXPECT_EQ(s.speed.get(), 0.5f);
  EXPECT_EQ(s.events, std::vector<std::string>{"touchStarted"});
  EXPECT_FALSE(s.handle.activeSelf());
  EXPECT_FALSE(s.base.getComponent<engine::Image>()->enabled());
}

TEST(Joystick, AReleaseLaterInTheFrameOfAPressTakesThePress) {
  // Gameplay starts after the joystick's frame step: a press of that frame, passed over
  // while locked or hidden again by the start's lock, is taken by the release.
  for (const bool lockedAtThePress : {true, false}) {
    Stick s;
    s.world.frame();
    if (lockedAtThePress) s.stick->MovementLock();
    s.input.press({300.0f, 500.0f});
    s.world.frame();
    s.stick->MovementLock();
    s.stick->MovementRelease();
    EXPECT_TRUE(s.base.getComponent<engine::Image>()->enabled()) << lockedAtThePress;
    EXPECT_TRUE(s.handle.activeSelf()) << lockedAtThePress;
    EXPECT_EQ(s.stick->steeringState(), 1);
    // When locked at the press, the release makes the announcement; otherwise the frame step
    // already did, and the release must not repeat it.
    EXPECT_EQ(s.events, std::vector<std::string>{"touchStarted"}) << "announced once";
    s.input.move({300.0f, 600.0f});
    s.world.frame();
    EXPECT_EQ(s.speed.get(), 0.5f);
  }
  // A press and lift in one frame that the frame step ran whole needs nothing more.
  Stick s;
  s.world.frame();
  s.input.press({300.0f, 500.0f});
  s.input.release({300.0f, 500.0f});
  s.world.frame();
  // The finger is already up, so taking this press again would show a joystick that no lift would
  // hide.
  s.stick->MovementLock();
  s.stick->MovementRelease();
  EXPECT_EQ(s.events, (std::vector<std::string>{"touchStarted", "touchFinished"}));
  EXPECT_FALSE(s.handle.activeSelf());
}

TEST(Joystick, TheGhostMovesByTheDeflectionOfTheSameFrameThoughListedFirst) {
  Stick s;
  // The joystick's object stays off until the ghost has started: the ghost is listed first.
  s.base.setActive(false);
  auto& pace = s.assets.create<FixedFloat>("ghostSpeed");
  pace.setInitialValue(4.0f);
  engine::SceneObject& ghostObject = s.world.createObject("Ghost");
  {
    // The inner scope ends before the next frame, so the ghost's references are set when its
    // components are created and it starts ahead of the joystick.
    engine::World::DeferCreation fieldsFirst(s.world);
    ghostObject.addComponent<engine::RigidBody>().isKinematic = true;
    auto& ghost = ghostObject.addComponent<GhostDisplacement>();
    ghost.anim = Ref<engine::Animator>(ghostObject.addComponent<engine::Animator>());
    ghost.speed = Ref<FixedFloat>(pace);
    ghost.joySpeed = Ref<SharedFloat>(s.speed);
    ghost.joyVector = Ref<SharedVector2>(s.vector);
  }
  s.world.frame();
  s.base.setActive(true);
  const Vec2 down{300.0f, 500.0f};
  s.input.press(down);
  s.world.frame();
  // Measured after the press frame, so the difference holds the movement of a single frame.
  const float before = ghostObject.transform().position().x;
  s.input.move(down + Vec2(100.0f, 0.0f));
  s.world.frame();
  ASSERT_EQ(s.speed.get(), 0.5f);
  // One frame at 4 units a second and a speed of 0.5 is 4 x 0.5 / 60 = 0.033 units. A ghost that
  // ran before the joystick would still read the zero of the press frame and not move.
  EXPECT_NEAR(ghostObject.transform().position().x - before, 4.0f * 0.5f / 60.0f, 1e-5f)
      << "the joystick runs before the ghost, which moves in the frame the finger did";
}

TEST(Joystick, TheReaperFightKeepsItLockedUntilTheNextLock) {
  Stick s;
  s.world.frame();
  s.stick->MovementLock();
  // The spawn makes the next release ineffective. The lock after it ends that hold, so a lock and
  // release pair frees the joystick again.
  s.stick->OnReaperSpawn();
  s.stick->MovementRelease();
  EXPECT_TRUE(s.stick->locked());
  s.stick->MovementLock();  // clears the fight
  s.stick->MovementRelease();
  EXPECT_FALSE(s.stick->locked());
}

}  // namespace
