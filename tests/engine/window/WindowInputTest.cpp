/*
 * Tests how WindowInput turns desktop cursor and button events into the pointer and touch state a
 * game reads. Events are queued in window coordinates from the top left; poll converts them to
 * framebuffer pixels from the bottom left and spreads presses over frames where needed. The tests
 * set the sizes with resize, send events, poll with a rising time and read the state after each
 * poll. They call poll without beginFrame, so a poll by itself has to replace the previous frame's
 * presses and releases.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/window/WindowInput.h"

using namespace engine;

namespace {

struct Conversion {
  Vec2 window;
  Vec2 framebuffer;
  Vec2 at;
  Vec2 expected;
};

}  // namespace

TEST(WindowInput, WindowPositionsBecomeFramebufferPixelsFromTheBottomLeft) {
  // Each axis has its own scale and y is flipped. In the doubled case y is 1688 - 200 × 2 = 1288.
  // In the last, the scales are 2.7 and 2.925, so (200, 400) becomes (540, 2340 - 1170).
  const Conversion cases[] = {
      {{390, 844}, {390, 844}, {0, 0}, {0, 844}},        // top-left corner
      {{390, 844}, {390, 844}, {390, 844}, {390, 0}},    // bottom-right corner
      {{390, 844}, {780, 1688}, {100, 200}, {200, 1288}},  // a display that doubles pixels
      {{400, 800}, {1080, 2340}, {200, 400}, {540, 1170}}, // unequal scales: the centre stays
  };
  for (const Conversion& c : cases) {
    WindowInput input;
    input.resize(c.window, c.framebuffer);
    const Vec2 p = input.toPixels(c.at);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.at.x << "," << c.at.y;
  }
}

TEST(WindowInput, AMinimisedWindowKeepsTheLastSize) {
  WindowInput input;
  input.resize({390, 844}, {780, 1688});
  // A size of zero would leave the conversion with nothing to divide by, so it is ignored and the
  // earlier size stays in force.
  input.resize({0, 0}, {0, 0});
  EXPECT_EQ(input.framebufferSize(), Vec2(780, 1688));
  InputState state;
  input.poll(state, 0.0);
  EXPECT_EQ(state.screenSize(), Vec2(780, 1688));
}

TEST(WindowInput, TheLeftButtonIsThePrimaryPointerAndTouchZero) {
  WindowInput input;
  input.resize({390, 844}, {390, 844});
  InputState state;

  input.buttonDown({100, 44});
  input.poll(state, 0.0);
  EXPECT_TRUE(state.pointerDown());
  EXPECT_TRUE(state.pointerHeld());
  // y is 844 - 44 = 800, as the window and framebuffer sizes are equal here.
  EXPECT_EQ(state.pointerPosition(), Vec2(100, 800));
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches()[0].fingerId, 0);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);

  input.cursorMoved({150, 144});
  input.poll(state, 0.1);
  EXPECT_FALSE(state.pointerDown());
  EXPECT_EQ(state.pointerPosition(), Vec2(150, 700));
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);

  input.buttonUp({150, 144});
  input.poll(state, 0.2);
  EXPECT_TRUE(state.pointerUp());
  EXPECT_FALSE(state.pointerHeld());
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);

  // The Ended touch is listed for one frame and gone in the next, even with no new event.
  input.poll(state, 0.3);
  EXPECT_EQ(state.touchCount(), 0);
}

TEST(WindowInput, MovingWithTheButtonUpMovesThePointerWithoutATouch) {
  WindowInput input;
  input.resize({390, 844}, {390, 844});
  InputState state;
  input.cursorMoved({10, 44});
  // No press is open, so this must produce neither a release nor a touch, just the pointer's
  // position.
  input.buttonUp({10, 44});  // a release without a press (it began outside the window)
  input.poll(state, 0.0);
  EXPECT_EQ(state.pointerPosition(), Vec2(10, 800));
  EXPECT_FALSE(state.pointerDown());
  EXPECT_FALSE(state.pointerUp());
  EXPECT_EQ(state.touchCount(), 0);
}

TEST(WindowInput, LosingFocusCancelsTheHeldButton) {
  WindowInput input;
  input.resize({390, 844}, {390, 844});
  InputState state;
  input.buttonDown({100, 100});
  input.poll(state, 0.0);
  // Like a release, the cancel shows at the next poll, but with the Canceled phase so a game can
  // tell it from a real lift.
  input.cancel();
  input.poll(state, 0.1);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(state.pointerHeld());
  // The release that follows belongs to no press.
  input.buttonUp({100, 100});
  input.poll(state, 0.2);
  EXPECT_FALSE(state.pointerUp());
}

TEST(WindowInput, ClicksFasterThanFramesEachReachTheGameInOrder) {
  // Twenty clicks between two frames, the cursor moving to each: every press shows in a
  // frame of its own where it was made; a lift and a new press come as two frames.
  WindowInput input;
  input.resize({390, 844}, {390, 844});
  InputState state;
  for (int i = 0; i < 20; ++i) {
    const Vec2 at{10.0f * static_cast<float>(i), 44.0f};
    input.cursorMoved(at);
    input.buttonDown(at);
    input.buttonUp(at);
  }
  // A drag follows the twenty clicks: pressed at 300, moved to 310, lifted there. The last press,
  // at 200, is left held.
  input.buttonDown({300, 444});
  input.cursorMoved({310, 444});
  input.buttonUp({310, 444});
  input.buttonDown({200, 144});
  std::vector<float> pressedAt;
  for (int frame = 0; frame < 30; ++frame) {
    input.poll(state, 0.05 * frame);
    if (state.pointerDown()) pressedAt.push_back(state.pointerPosition().x);
    // Frames 0 to 20 carry the twenty clicks and the drag, so in them the press and its lift come
    // together. Frame 21 brings the last press, which has no lift.
    if (state.pointerDown() && frame < 21) {
      EXPECT_TRUE(state.pointerUp()) << frame;
    }
  }
  // Twenty clicks, the drag and the held press make 22, and the remaining eight frames must add
  // none.
  ASSERT_EQ(pressedAt.size(), 22U);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pressedAt[static_cast<std::size_t>(i)], 10.0f * static_cast<float>(i));
  EXPECT_EQ(pressedAt[20], 310.0f) << "the drag's press and lift share a frame";
  EXPECT_EQ(pressedAt[21], 200.0f);
  EXPECT_TRUE(state.pointerHeld());
  EXPECT_EQ(state.pointerPosition(), Vec2(200, 700));
}
