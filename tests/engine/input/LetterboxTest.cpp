/*
 * Checks how a display wider than 3:4 is cut to a centred band of full height, and how positions
 * map between the two. Two tests call Letterbox directly; the last polls a ScriptedInput into an
 * InputState to check that the game sees only the band's size and coordinates.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Letterbox.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

struct Fitted {
  Vec2 display;
  Vec2 origin;
  Vec2 size;
};

std::string name(Vec2 v) { return std::to_string(int(v.x)) + "x" + std::to_string(int(v.y)); }

TEST(Letterbox, PortraitDisplaysAreWholeAndWiderOnesGetACentredBandFullHeight) {
  // For 2340x1080 the band is 1080 * 3 / 4 = 810 wide and starts at (2340 - 810) / 2 = 765. For
  // 844x390 the exact width is 292.5; the band takes 293 and starts at 275, which leaves bars of
  // 275 and 276.
  const Fitted cases[] = {
      {{390, 844}, {0, 0}, {390, 844}},        // phones
      {{1080, 2340}, {0, 0}, {1080, 2340}},
      {{900, 2100}, {0, 0}, {900, 2100}},      // 9:21
      {{768, 1024}, {0, 0}, {768, 1024}},      // exactly 3:4
      {{844, 390}, {275, 0}, {293, 390}},      // a phone held sideways
      {{2340, 1080}, {765, 0}, {810, 1080}},
      {{1024, 768}, {224, 0}, {576, 768}},     // a landscape tablet or window
      {{1000, 1000}, {125, 0}, {750, 1000}},   // square
      {{0, 0}, {0, 0}, {0, 0}},                // a minimised window stays as it is
  };
  for (const Fitted& c : cases) {
    const Letterbox box = Letterbox::fit(c.display);
    EXPECT_EQ(box.origin, c.origin) << name(c.display);
    EXPECT_EQ(box.size, c.size) << name(c.display);
    EXPECT_EQ(box.boxed(), c.size != c.display) << name(c.display);
  }
  EXPECT_FALSE(Letterbox::fit({2340, 1080}, 0.0f).boxed()) << "no widest shape: the whole display";
}

TEST(Letterbox, APressLandsInTheBandWhereTheBandShowsItAndABarPressAtItsEdge) {
  const Letterbox box = Letterbox::fit({2340, 1080});
  // 1170 - 765 = 405, half of the band's 810.
  EXPECT_EQ(box.toGame({1170, 540}), Vec2(405, 540)) << "the display's centre is the game's";
  EXPECT_EQ(box.toDisplay(box.toGame({800, 10})), Vec2(800, 10));
  EXPECT_EQ(box.toGame({100, 500}), Vec2(0, 500)) << "left bar";
  // 2300 - 765 = 1535 is held to 810 and 1200 to 1080, so the far edges themselves are valid
  // results.
  EXPECT_EQ(box.toGame({2300, 1200}), Vec2(810, 1080)) << "right bar, above the top";
  const Letterbox whole = Letterbox::fit({390, 844});
  EXPECT_EQ(whole.toGame({-5, 900}), Vec2(-5, 900)) << "a whole display maps nothing";
}

TEST(Letterbox, TheInputShowsTheGameItsBandAndEveryPositionInIt) {
  ScriptedInput input;
  InputState state;
  state.setWidestAspect(Letterbox::kWidestPortrait);
  input.setScreenSize({844, 390});
  input.press({422, 100});
  input.fingerDown(1, {10, 380});  // on the left bar
  input.poll(state, 0.0);
  EXPECT_EQ(state.screenSize(), Vec2(293, 390));
  EXPECT_EQ(state.displaySize(), Vec2(844, 390));
  EXPECT_EQ(state.pointerPosition(), Vec2(147, 100));
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touches()[0].position, Vec2(147, 100));
  EXPECT_EQ(state.touches()[1].position, Vec2(0, 380));
  // Mapping the stored 147 a second time would give 147 - 275, held to 0.
  input.poll(state, 0.016);  // nothing new: the pointer stays, mapped once
  EXPECT_EQ(state.pointerPosition(), Vec2(147, 100));
  input.move({500, 120});
  input.poll(state, 0.033);
  EXPECT_EQ(state.pointerPosition(), Vec2(225, 120));

  // Turned upright: the whole display again, the held pointer where it is on it.
  input.setScreenSize({390, 844});
  input.poll(state, 0.05);
  EXPECT_EQ(state.screenSize(), Vec2(390, 844));
  // The pointer was 225 in the band, which is 500 on the display. It stays 500 although the
  // display is now 390 wide, since an unboxed display does not clamp.
  EXPECT_EQ(state.pointerPosition(), Vec2(500, 120));
}

}  // namespace
}  // namespace engine
