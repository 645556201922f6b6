// The level label, the pressed-button text shift and the element that follows a world
// point, each on a small scene of its own run by the frame loop.
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonPressedDisplacement.h"
#include "ui/CanvasRenderMode.h"
#include "ui/UIScreenFromWorldTarget.h"
#include "ui/UpdateLabelBehaviour.h"

using namespace engine;

namespace {

// Members are built in declaration order, so the world and the assets exist before the references
// that point into them. The label component sits on the same object as the Text it writes to.
struct LabelScene {
  World world;
  AssetStore assets;
  LogCapture log;
  Text& text = world.createObject("Label").addComponent<Text>();
  UpdateLabelBehaviour& label = text.object().addComponent<UpdateLabelBehaviour>();
  SharedInt& played = assets.create<SharedInt>("levelsPlayed");
  FixedBool& hide = assets.create<FixedBool>("hide");

  // The three references are set before the first frame, so whatever the component does on that
  // frame finds them connected.
  LabelScene() {
    label.label = Ref<Text>(text);
    label.levelPlaying = Ref<SharedInt>(played);
    label.isToHideAtLevelEnd = Ref<FixedBool>(hide);
    world.frame();
  }
};

}  // namespace

TEST(LevelLabel, WritesTheWordAndTheNumberAndClearsOnlyWhenAsked) {
  struct Case {
    int level;
    const char* word;
    const char* shown;
  };
  // Zero and negative numbers are written as they are, with no clamping, and the "stage" case
  // shows that the word comes from prependLabel.
  for (const Case c : {Case{1, "level", "level 1"}, Case{0, "level", "level 0"}, Case{12, "level", "level 12"},
                       Case{-3, "level", "level -3"}, Case{7, "stage", "stage 7"}}) {
    LabelScene s;
    s.label.prependLabel = c.word;
    s.played.set(c.level);
    s.label.ShowLabel();
    EXPECT_EQ(s.text.text, c.shown);
    // This changes the asset the label already refers to, so nothing has to be connected again
    // between the two HideLabel calls.
    s.hide.setInitialValue(false);
    s.label.HideLabel();
    EXPECT_EQ(s.text.text, c.shown) << "kept when the label is not to be hidden";
    s.hide.setInitialValue(true);
    s.label.HideLabel();
    EXPECT_EQ(s.text.text, "");
    // Hiding an already empty label must do no harm: the ShowLabel after it has to bring back the
    // whole text, word and number.
    s.label.HideLabel();
    s.label.ShowLabel();
    EXPECT_EQ(s.text.text, c.shown) << "both can be called any number of times";
  }
}

TEST(LevelLabel, WithoutTheNumberItSaysSoOnTheLabelAndInTheLog) {
  LabelScene s;
  // Leftover text from an earlier level: the error has to replace it, or the player would go on
  // seeing a wrong number.
  s.text.text = "level 4";
  s.label.levelPlaying = {};
  s.label.ShowLabel();
  EXPECT_EQ(s.text.text, "Error:nullRef");
  EXPECT_EQ(s.log.count(LogLevel::Error, "ERROR: connect levelPlaying SHARED variable in LevelLabel SceneNode!!!"), 1U);
  s.world.frame();
  EXPECT_EQ(s.text.text, "Error:nullRef") << "the game goes on";
}

namespace {

struct ButtonScene {
  World world;
  // The text is a child of the button and only its local position is shifted and compared.
  Button& button = world.createObject("Button").addComponent<Button>();
  RectTransform& text = RectTransform::on(world.createObject("Text", &button.transform()));
  ButtonPressedDisplacement& shift = button.object().addComponent<ButtonPressedDisplacement>();

  ButtonScene() {
    // The three coordinates differ and none is zero, so a shift that overwrote an axis instead of
    // adding to it would show.
    text.transform().setLocalPosition({3.0f, 10.0f, 1.0f});
    shift.textRect = Ref<RectTransform>(text);
  }
  Vec3 at() const { return text.transform().localPosition(); }
};

}  // namespace

TEST(ButtonText, MovesWhilePressedAndReturnsOnRelease) {
  struct Case {
    int x, y;
    Vec3 pressed;
  };
  // offsetX is added and offsetY subtracted, so a positive offsetY pushes the text down. From (3,
  // 10), offsets 0 and 4 give (3, 6), while 2 and -5 give (5, 15).
  for (const Case c : {Case{0, 4, {3.0f, 6.0f, 1.0f}}, Case{2, -5, {5.0f, 15.0f, 1.0f}}}) {
    ButtonScene s;
    s.shift.offsetX = c.x;
    s.shift.offsetY = c.y;
    s.world.frame();
    // No frame runs between the calls and the checks, so the shift has to happen inside Down and
    // Up themselves. If presses added up, the second Down of the first case would leave y at 2
    // instead of 6.
    s.shift.Down();
    s.shift.Down();
    EXPECT_EQ(s.at(), c.pressed) << "a second press does not move it further";
    s.shift.Up();
    EXPECT_EQ(s.at(), Vec3(3.0f, 10.0f, 1.0f));
  }
}

// The offsets are left at the component's defaults, and the expected y of 6 relies on those being
// 0 across and 4 down.
TEST(ButtonText, ASwitchedOffButtonLeavesTheTextWhereItIs) {
  ButtonScene s;
  s.world.frame();
  s.shift.Down();
  s.button.setInteractable(false);
  // Up is ignored while the button is not interactable, so the shifted position stays.
  s.shift.Up();
  EXPECT_EQ(s.at(), Vec3(3.0f, 6.0f, 1.0f)) << "held down while the button is off";
  s.shift.Down();
  EXPECT_EQ(s.at(), Vec3(3.0f, 6.0f, 1.0f));
  s.button.setInteractable(true);
  // Getting back to exactly 10 shows that the resting position outlived the ignored Up and Down.
  s.shift.Up();
  EXPECT_EQ(s.at(), Vec3(3.0f, 10.0f, 1.0f)) << "the next release on a live button puts it back";
}

namespace {

// Moves its object to the right in the per-frame step.
struct Mover final : Component {
  ENGINE_COMPONENT(Mover, Component)

public:
  // The step is a fixed 0.5 world units per frame, whatever the frame's duration, so positions
  // after a number of frames are exact.
  void onFrame() override { transform().setPosition(transform().position() + Vec3(0.5f, 0.0f, 0.0f)); }
  static void describe(TypeBuilder<Mover>&) {}
};

struct FollowScene {
  World world;
  ScriptedInput input;
  Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
  Canvas& canvas = world.createObject("Canvas").addComponent<Canvas>();
  SceneObject& element = world.createObject("Bar", &canvas.transform());
  UIScreenFromWorldTarget& follow = element.addComponent<UIScreenFromWorldTarget>();
  SceneObject& target = world.createObject("Target");

  FollowScene() {
    // The centre of this screen is (200, 400), the numbers the tests below subtract from projected
    // points.
    input.setScreenSize({400.0f, 800.0f});
    world.setInputBackend(&input);
    camera.object().setTag("MainCamera");
    RectTransform::on(element).setSizeDelta({40, 10});
    // With a constant scale the factor is set directly through constantScaleFactor, so a test can
    // change it without resizing the screen.
    canvas.scaleMode = Canvas::ScaleMode::Constant;
    target.transform().setPosition({0.0f, 0.0f, 10.0f});  // straight ahead: the screen's centre
  }
  // The position is in canvas units, and (0, 0) stands for the centre of the screen.
  Vec2 placed() const { return RectTransform::on(element).anchoredPosition(); }
};

}  // namespace

TEST(FollowWorldTarget, PlacesTheElementOverThePointFromTheScreenCentre) {
  FollowScene s;
  s.follow.SetTargetObject(Ref<SceneObject>(s.target));
  s.world.frame();
  EXPECT_NEAR(s.placed().x, 0.0f, 1e-3f);
  EXPECT_NEAR(s.placed().y, 0.0f, 1e-3f);

  // A point off the centre: at a scale factor of 2 the offset in canvas units is half
  // the offset in pixels; screenOffset is added after, in canvas units, and z is unused.
  s.target.transform().setPosition({1.0f, 2.0f, 10.0f});
  s.follow.screenOffset = {5.0f, -7.0f, 99.0f};
  s.world.frame();
  // Taken at the canvas's initial factor, which has to be 1 for the unscaled pixel offsets
  // expected below.
  const Vec2 at1 = s.placed();
  s.canvas.constantScaleFactor = 2.0f;
  s.world.frame();
  // The expected place comes from the camera's own projection, so the test does not depend on its
  // field of view.
  const Vec3 screen = s.camera.worldToScreenPoint({1.0f, 2.0f, 10.0f});
  // Makes sure the point really is off centre; with an offset of zero, dividing by the scale
  // factor would prove nothing.
  EXPECT_GT(screen.x, 200.0f);
  EXPECT_NEAR(at1.x, screen.x - 200.0f + 5.0f, 1e-2f);
  EXPECT_NEAR(at1.y, screen.y - 400.0f - 7.0f, 1e-2f);
  // A point 60 pixels right of centre would sit at 60 + 5 = 65 before and at 60 / 2 + 5 = 35 now.
  // Scaling screenOffset as well would give 32.5.
  EXPECT_NEAR(s.placed().x, (screen.x - 200.0f) / 2.0f + 5.0f, 1e-2f);
  EXPECT_NEAR(s.placed().y, (screen.y - 400.0f) / 2.0f - 7.0f, 1e-2f);
}

TEST(FollowWorldTarget, TheWorldOffsetIsAddedBeforeProjecting) {
  FollowScene s;
  s.follow.worldOffset = {0.0f, 1.0f, 0.0f};
  s.follow.SetTargetTransform(Ref<Transform>(s.target.transform()));
  s.world.frame();
  EXPECT_NEAR(s.placed().y, s.camera.worldToScreenPoint({0.0f, 1.0f, 10.0f}).y - 400.0f, 1e-2f);
  // Guards against both sides of the comparison above being near zero, which would hide a lost
  // worldOffset.
  EXPECT_GT(s.placed().y, 10.0f);
}

TEST(FollowWorldTarget, StaysPutWithoutATargetAndWhenTheTargetIsDestroyed) {
  FollowScene s;
  RectTransform::on(s.element).setAnchoredPosition({30.0f, 40.0f});
  s.world.frame();
  EXPECT_EQ(s.placed(), Vec2(30.0f, 40.0f)) << "no target yet";
  s.target.transform().setPosition({1.0f, 1.0f, 10.0f});
  s.follow.SetTargetObject(Ref<SceneObject>(s.target));
  s.world.frame();
  const Vec2 last = s.placed();
  // Shows that the element did move to the target, so that holding this place after the target is
  // gone means something.
  EXPECT_NE(last, Vec2(30.0f, 40.0f));
  s.world.destroy(s.target);
  s.world.frames(2);
  EXPECT_EQ(s.placed(), last);
}

TEST(FollowWorldTarget, FollowsAfterEveryFrameStepHasMovedTheTarget) {
  // A mover that runs in the per-frame step: the element is placed after it, in the
  // same frame, never one frame behind.
  FollowScene s;
  // The mover is added after the follower, so creation order alone would not make it run first.
  s.target.addComponent<Mover>();
  s.follow.SetTargetObject(Ref<SceneObject>(s.target));
  for (int i = 0; i < 3; ++i) {
    s.world.frame();
    // The target stands at x 0.5, 1 and 1.5 after the three frames. A follower one frame late
    // would miss by the pixels of half a world unit, far more than the tolerance.
    EXPECT_NEAR(s.placed().x, s.camera.worldToScreenPoint(s.target.transform().position()).x - 200.0f, 1e-2f);
  }
}

TEST(CanvasRenderMode, PutsItsCanvasOnTheMainCamera) {
  World world;
  SceneObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  Camera& camera = eye.addComponent<Camera>();
  SceneObject& ui = world.createObject("Canvas");
  Canvas& canvas = ui.addComponent<Canvas>();
  // The component is given no canvas and no camera: it has to find the Canvas on its own object
  // and the main camera in the world, within one frame.
  ui.addComponent<CanvasRenderMode>();
  world.frame();
  EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas.worldCamera.get(), &camera);
  EXPECT_EQ(canvas.eventCamera(), &camera);
}
