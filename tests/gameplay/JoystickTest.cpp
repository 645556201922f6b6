#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "gameplay/Joystick.h"

namespace {

using engine::Ref;
using engine::Vec2;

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
    engine::World::DeferCreation fieldsFirst(world);
    canvasObject.addComponent<engine::Canvas>();
    auto& baseRect = engine::RectTransform::on(base);
    baseRect.setAnchors({0, 0}, {0, 0});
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
  const Case cases[] = {
      {"10 pixels right", {10, 0}, 10.0f / 64.0f, {1, 0}, {10, 0}},
      {"32 pixels up: the handle touches the ring", {0, 32}, 0.5f, {0, 1}, {0, 32}},
      {"far away: capped at (64 - 32) / 64", {300, -400}, 0.5f, {0.6f, -0.8f}, {19.2f, -25.6f}},
      {"on the centre: no direction", {0, 0}, 0.0f, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Stick s;
    s.world.frame();
    const Vec2 down{300.0f, 500.0f};
    s.input.press(down);
    s.world.frame();
    s.input.move(down + c.offset);
    s.world.frame();
    EXPECT_NEAR(s.speed.get(), c.speed, 1e-5f) << c.what;
    EXPECT_NEAR(glm::distance(s.vector.get(), c.direction), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::distance(s.handleOffset(), c.handle), 0.0f, 1e-3f) << c.what;
    EXPECT_EQ(s.angle.get(), 0.0f);
  }
}

TEST(Joystick, ThePressPutsTheBaseUnderTheFingerInCanvasUnits) {
  Stick s;
  s.world.frame();
  s.input.press({540.0f, 1170.0f});  // the middle of a 1080 x 2340 screen
  s.world.frame();
  const float canvasWidth = engine::RectTransform::on(s.canvasObject).size().x;
  EXPECT_NEAR(s.basePosition().x, 540.0f * canvasWidth / 1080.0f, 1e-3f);
  EXPECT_NEAR(s.basePosition().y, 406.0f, 1e-3f) << "812 units high: the middle is 406";
  EXPECT_TRUE(s.base.getComponent<engine::Image>()->enabled());
  EXPECT_TRUE(s.handle.activeSelf());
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

TEST(Joystick, LockingAndReleasing) {
  Stick s;
  s.world.frame();
  // A press while locked is ignored; unlocked before the lift, the lift still releases.
  s.stick->MovementLock();
  s.input.press({100.0f, 100.0f});
  s.world.frame();
  EXPECT_TRUE(s.events.empty());
  s.stick->MovementRelease();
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
  EXPECT_EQ(s.speed.get(), 0.0f);
  EXPECT_EQ(s.vector.get(), Vec2(0.0f));
  EXPECT_EQ(s.stick->steeringState(), 1);
  s.stick->MovementRelease();
  s.world.frame();
  EXPECT_EQ(s.speed.get(), 0.5f);
  EXPECT_EQ(s.events, std::vector<std::string>{"touchStarted"});
  EXPECT_FALSE(s.handle.activeSelf());
  EXPECT_FALSE(s.base.getComponent<engine::Image>()->enabled());
}

TEST(Joystick, TheReaperFightKeepsItLockedUntilTheNextLock) {
  Stick s;
  s.world.frame();
  s.stick->MovementLock();
  s.stick->OnReaperSpawn();
  s.stick->MovementRelease();
  EXPECT_TRUE(s.stick->locked());
  s.stick->MovementLock();  // clears the fight
  s.stick->MovementRelease();
  EXPECT_FALSE(s.stick->locked());
}

}  // namespace
