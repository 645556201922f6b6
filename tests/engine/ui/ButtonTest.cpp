#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "UiScene.h"

namespace engine {
namespace {

using testing_ui::kCentre;
using testing_ui::UiScene;
using Lines = std::vector<std::string>;

constexpr Vec2 kOn = kCentre;                // the middle of a 100 × 100 button at the centre
constexpr Vec2 kOff{20.0f, 20.0f};           // nowhere near it
constexpr Vec2 kEdge = kCentre + Vec2(49.5f, 0.0f);

TEST(Button, AClickIsAPressThatStartsAndEndsOnIt) {
  struct Case {
    const char* what;
    Vec2 down;
    std::optional<Vec2> via;  // where the held pointer goes in between
    Vec2 up;
    bool interactable;
    Lines expected;
  };
  const Case table[] = {
      {"down on it, up on it", kOn, {}, kOn, true, {"B.down", "B.up", "B.click"}},
      {"down on it, up just inside its edge", kOn, {}, kEdge, true, {"B.down", "B.up", "B.click"}},
      {"down on it, up elsewhere", kOn, {}, kOff, true, {"B.down", "B.up"}},
      {"down on it, out and back in", kOn, kOff, kOn, true, {"B.down", "B.up", "B.click"}},
      {"down elsewhere, up on it", kOff, {}, kOn, true, {}},
      {"down elsewhere, through it, up elsewhere", kOff, kOn, kOff, true, {}},
      {"not interactable", kOn, {}, kOn, false, {}},
  };
  for (const Case& c : table) {
    UiScene s;
    Button& b = s.button("B", s.root());
    s.listen(b);
    b.setInteractable(c.interactable);
    s.world.frame();
    s.input.press(c.down);
    s.world.frame();
    if (c.via) {
      s.input.move(*c.via);
      s.world.frame();
    }
    s.input.release(c.up);
    s.world.frame();
    EXPECT_EQ(s.journal, c.expected) << c.what;
  }
}

TEST(Button, APressAndAReleaseInOneFrameClick) {
  UiScene s;
  Button& b = s.button("B", s.root());
  s.listen(b);
  s.world.frame();
  s.input.press(kOn);
  s.input.release(kOn);
  s.world.frame();
  EXPECT_EQ(s.journal, (Lines{"B.down", "B.up", "B.click"}));
}

TEST(Button, ACancelledPressEndsWithoutAClickAndTheNextPressClicks) {
  UiScene s;
  Button& b = s.button("B", s.root());
  s.listen(b);
  s.world.frame();
  s.input.press(kOn);
  s.world.frame();
  s.ui().cancelPress();  // a gesture on the same finger took it, as a swipe does
  s.input.release(kOn);
  s.world.frame();
  // Cancelled in the frame of the release, before the interface's pass, as onFrame does.
  s.input.press(kOn);
  s.world.frame();
  s.input.release(kOn);
  s.canvas->CancelPress();
  s.world.frame();
  s.ui().cancelPress();  // with no press held: the next one is not touched
  s.input.tap(kOn);
  s.world.frames(2);
  EXPECT_EQ(s.journal, (Lines{"B.down", "B.up", "B.down", "B.up", "B.down", "B.up", "B.click"}));
}

TEST(Button, InactiveAndDisabledButtonsIgnorePressesAndOneTurnedOffMidPressGetsNoUp) {
  UiScene s;
  Button& b = s.button("B", s.root());
  s.listen(b);
  s.world.frame();
  b.object().setActive(false);
  s.input.tap(kOn);
  s.world.frames(2);
  b.object().setActive(true);
  b.setEnabled(false);
  s.input.tap(kOn);
  s.world.frames(2);
  EXPECT_TRUE(s.journal.empty());

  // Made non-interactable while held: the press still ends (up), but no click.
  b.setEnabled(true);
  s.input.press(kOn);
  s.world.frame();
  b.setInteractable(false);
  s.input.release(kOn);
  s.world.frame();
  // Deactivated while held: nothing more.
  b.setInteractable(true);
  s.input.press(kOn);
  s.world.frame();
  b.object().setActive(false);
  s.input.release(kOn);
  s.world.frame();
  b.object().setActive(true);
  EXPECT_EQ(s.journal, (Lines{"B.down", "B.up", "B.down"}));
}

TEST(Button, ThePressGoesToTheTopmostElementUnderThePointer) {
  UiScene s;
  Button& below = s.button("Below", s.root());
  Button& above = s.button("Above", s.root());  // later sibling: drawn over Below
  s.world.frame();
  EXPECT_EQ(s.ui().buttonAt(kOn), &above);

  // An icon inside the button belongs to it.
  auto& icon = s.element("Icon", above.transform(), {0, 0}, {20, 20}).addComponent<Image>();
  EXPECT_EQ(s.ui().buttonAt(kOn), &above);

  // A label over it lets the press through; a panel image over it takes the press.
  s.element("Label", s.root(), {0, 0}, {300, 300}).addComponent<Text>().text = "Pause";
  EXPECT_EQ(s.ui().buttonAt(kOn), &above);
  auto& panel = s.element("Panel", s.root(), {0, 0}, {300, 300}).addComponent<Image>();
  EXPECT_EQ(s.ui().buttonAt(kOn), nullptr);
  panel.raycastTarget = false;
  EXPECT_EQ(s.ui().buttonAt(kOn), &above);

  // A canvas with a higher sort order is on top whatever the hierarchy says.
  SceneObject& overlay = s.world.createObject("Overlay");
  overlay.setActive(false);
  auto& top = overlay.addComponent<Canvas>();
  top.sortingOrder = 1;
  Button& dialog = s.button("Dialog", overlay.transform());
  overlay.setActive(true);
  s.world.frame();
  EXPECT_EQ(s.ui().buttonAt(kOn), &dialog);
  top.sortingOrder = -1;
  EXPECT_EQ(s.ui().buttonAt(kOn), &above);

  // Whatever is switched off is not there.
  above.setEnabled(false);
  EXPECT_EQ(s.ui().buttonAt(kOn), nullptr) << "its icon still takes the press, for no button";
  icon.setEnabled(false);
  EXPECT_EQ(s.ui().buttonAt(kOn), &below);
  above.setEnabled(true);
  above.setInteractable(false);
  EXPECT_EQ(s.ui().buttonAt(kOn), nullptr) << "a non-interactable button still covers what is below it";
  above.object().setActive(false);
  EXPECT_EQ(s.ui().buttonAt(kOn), &below);
  EXPECT_EQ(s.ui().buttonAt(kOff), nullptr);

  // The full press goes to it, and the raw pointer stays the components' to read.
  s.listen(below);
  s.input.tap(kOn);
  s.world.frame();
  EXPECT_TRUE(s.world.input().pointerDown());
  s.world.frame();
  EXPECT_EQ(s.journal, (Lines{"Below.down", "Below.up", "Below.click"}));
}

// What is under the pointer follows every change of the hierarchy, even between two looks
// in one frame: order, parents, components added, objects freed.
TEST(Button, ThePressFollowsTheHierarchyBetweenLooks) {
  UiScene s;
  Button& first = s.button("First", s.root());
  Button& second = s.button("Second", s.root());
  s.world.frame();
  EXPECT_EQ(s.ui().buttonAt(kOn), &second);
  first.transform().setSiblingIndex(1);
  EXPECT_EQ(s.ui().buttonAt(kOn), &first) << "now the later sibling";

  SceneObject& hidden = s.world.createObject("Hidden", &s.root());
  hidden.setActive(false);
  first.transform().setParent(&hidden.transform());
  EXPECT_EQ(s.ui().buttonAt(kOn), &second) << "moved under an inactive object";

  SceneObject& plain = s.element("Plain", s.root());
  EXPECT_EQ(s.ui().buttonAt(kOn), &second) << "a bare rectangle takes nothing";
  Button& late = plain.addComponent<Button>();
  EXPECT_EQ(s.ui().buttonAt(kOn), &late);

  s.world.destroy(plain);
  s.world.frame();
  EXPECT_EQ(s.ui().buttonAt(kOn), &second) << "gone at the end of the frame";
  s.world.destroy(second);
  s.world.frame();
  EXPECT_EQ(s.ui().buttonAt(kOn), nullptr);
}

TEST(Button, SpriteSwapShowsTheSpriteOfEachState) {
  UiScene s;
  Button& b = s.button("Toggle", s.root());
  auto& image = b.object().addComponent<Image>();
  Sprite& own = s.sprite("On");
  image.sprite = &own;
  b.transition = Button::Transition::SpriteSwap;
  b.sprites.pressed = &s.sprite("Pressed");
  b.sprites.selected = &s.sprite("Selected");
  b.sprites.highlighted = &s.sprite("Highlighted");
  b.sprites.disabled = &s.sprite("Disabled");
  s.world.frame();

  auto step = [&](auto&& act) {
    act();
    s.world.frame();
    return std::make_pair(b.state(), image.shownSprite() != nullptr ? image.shownSprite()->name() : "none");
  };
  using S = Button::State;
  using P = std::pair<S, std::string>;
  EXPECT_EQ(step([] {}), P(S::Normal, "On"));
  EXPECT_EQ(step([&] { s.input.press(kOn); }), P(S::Pressed, "Pressed"));
  EXPECT_EQ(step([&] { s.input.move(kOff); }), P(S::Selected, "Selected"));
  EXPECT_EQ(step([&] { s.input.move(kOn); }), P(S::Pressed, "Pressed"));
  // The image's own sprite changes under the button's; the state's sprite stays on top.
  image.sprite = &s.sprite("Off");
  EXPECT_EQ(step([&] { s.input.release(kOn); }), P(S::Selected, "Selected"));
  EXPECT_EQ(step([&] { s.input.press(kOff); }), P(S::Normal, "Off"));
  EXPECT_EQ(step([&] { s.input.move(kOn); }), P(S::Highlighted, "Highlighted"));
  EXPECT_EQ(step([&] { s.input.release(kOn); }), P(S::Normal, "Off"));

  b.setInteractable(false);  // at once, without waiting for a frame
  EXPECT_EQ(image.shownSprite()->name(), "Disabled");
  b.sprites.disabled = nullptr;  // a state without a sprite shows the image's own
  EXPECT_EQ(step([] {}), P(S::Disabled, "Off"));
  EXPECT_EQ(image.sprite.get()->name(), "Off");

  b.setInteractable(true);
  b.sprites.pressed = nullptr;
  EXPECT_EQ(step([&] { s.input.press(kOn); }), P(S::Pressed, "Off"));
  b.setEnabled(false);  // a disabled button takes back what it put on the image
  EXPECT_EQ(image.overrideSprite(), nullptr);
}

TEST(Button, ColourTintPutsTheStatesColourOverTheImagesOwn) {
  UiScene s;
  Button& b = s.button("B", s.root());
  auto& image = b.object().addComponent<Image>();
  image.color = {1.0f, 0.5f, 1.0f, 1.0f};
  b.colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
  b.colors.multiplier = 2.0f;
  s.world.frame();
  EXPECT_EQ(image.shownColor(), (Color{2.0f, 1.0f, 2.0f, 2.0f}));  // normal white, times 2
  s.input.press(kOn);
  s.world.frame();
  EXPECT_EQ(image.tint(), (Color{1.0f, 1.0f, 1.0f, 2.0f}));
  EXPECT_EQ(image.color, (Color{1.0f, 0.5f, 1.0f, 1.0f}));

  // Another target: the first image is given back.
  auto& other = s.element("Other", s.root()).addComponent<Image>();
  b.targetImage = &other;
  b.applyState();
  EXPECT_EQ(image.tint(), Color::white());
  EXPECT_EQ(other.tint(), (Color{1.0f, 1.0f, 1.0f, 2.0f}));
  b.transition = Button::Transition::None;
  b.applyState();
  EXPECT_EQ(other.tint(), Color::white());
}

TEST(Button, AFailingCallbackIsReportedAndTheFrameGoesOn) {
  LogCapture log;
  UiScene s;
  Button& b = s.button("B", s.root());
  b.onClick.add([] { throw std::runtime_error("boom"); });
  b.onPointerUp.add([&] { s.journal.push_back("up"); });
  b.onClick.add([&] { b.object().setActive(false); });  // not reached: the list stopped
  s.world.frame();
  s.input.tap(kOn);
  s.world.frames(2);
  EXPECT_EQ(s.journal, Lines{"up"});
  EXPECT_EQ(log.count(LogLevel::Error, "boom"), 1u);
  EXPECT_TRUE(b.object().activeSelf());

  // Entries reach operations by their listed name; Press clicks a button from scene data.
  Button& other = s.button("Other", s.root(), {0, 200});
  s.listen(other);
  b.onClick = CallbackList{};
  b.onClick.add(other, &Button::click);
  s.input.tap(kOn);
  s.world.frames(2);
  EXPECT_EQ(s.journal, (Lines{"up", "up", "Other.click"}));
}

}  // namespace
}  // namespace engine
