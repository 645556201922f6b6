/*
 * Tests the path from browser events to the input state a game reads. CanvasMetrics turns a page
 * size and device pixel ratio into a pixel size and maps page points, measured from the top left,
 * to pixels measured from the bottom left. WebPointerInput takes touch and mouse events in page
 * points at any moment and hands them over when poll runs, once a frame. The tests therefore send
 * events first, advance a frame and then read the state, with most of the cases about events that
 * arrive between two polls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/web/CanvasMetrics.h"
#include "engine/web/WebPointerInput.h"

namespace engine {
namespace {

TEST(CanvasMetricsTest, CapsThePixelRatio) {
  struct Case {
    Vec2 css;
    float devicePixelRatio;
    PixelBudget budget;
    float ratio;
    int width;
    int height;
  };
  // An empty budget takes the default limits. In the third case the pixel count decides: the
  // square root of 1000000 / (412 × 915) is about 1.6287, below both the device's 2.625 and the
  // allowed 3, which gives 671 × 1490. A zero or negative side still yields a usable size of at
  // least a pixel.
  const Case cases[] = {
      {{390.0f, 844.0f}, 1.0f, {}, 1.0f, 390, 844},
      {{390.0f, 844.0f}, 3.0f, {}, 2.0f, 780, 1688},              // a dense phone: at most 2
      {{412.0f, 915.0f}, 2.625f, {3.0f, 1.0e6f}, 1.6287f, 671, 1490},  // at most a million pixels
      {{390.0f, 844.0f}, 0.0f, {}, 1.0f, 390, 844},               // no ratio: 1
      {{390.0f, 844.0f}, NAN, {}, 1.0f, 390, 844},
      {{0.0f, -5.0f}, 2.0f, {}, 2.0f, 2, 2},                      // not laid out yet
  };
  for (const Case& c : cases) {
    const CanvasMetrics m = CanvasMetrics::fit(c.css, c.devicePixelRatio, c.budget);
    SCOPED_TRACE(testing::Message() << c.css.x << "x" << c.css.y << " at " << c.devicePixelRatio);
    EXPECT_NEAR(m.pixelRatio(), c.ratio, 1e-3f);
    EXPECT_EQ(m.pixelWidth(), c.width);
    EXPECT_EQ(m.pixelHeight(), c.height);
    // The one percent of slack leaves room for rounding the sides to whole pixels.
    EXPECT_LE(static_cast<float>(m.pixelWidth() * m.pixelHeight()), c.budget.maxPixels * 1.01f);
  }
}

TEST(CanvasMetricsTest, PagePointsBecomeScreenPixelsFromTheBottomLeft) {
  const CanvasMetrics m = CanvasMetrics::fit({390.0f, 844.0f}, 2.0f);
  EXPECT_EQ(m.toPixels({0.0f, 0.0f}), Vec2(0.0f, 1688.0f));
  EXPECT_EQ(m.toPixels({390.0f, 844.0f}), Vec2(780.0f, 0.0f));
  // x is 100 × 2, and y is flipped: 1688 - 44 × 2 = 1600.
  EXPECT_EQ(m.toPixels({100.0f, 44.0f}), Vec2(200.0f, 1600.0f));
}

class WebPointerInputTest : public testing::Test {
protected:
  // Gives a screen of 800 × 1600 pixels, so a page point (x, y) is expected at (2x, 1600 - 2y) in
  // the tests below.
  WebPointerInputTest() { input.setMetrics(CanvasMetrics::fit({400.0f, 800.0f}, 2.0f)); }

  // Runs one frame at 60 per second. It returns the same state object each time, so a reference
  // kept from an earlier call shows the newest frame.
  InputState& frame() {
    now += 1.0 / 60.0;
    state.beginFrame();
    input.poll(state, now);
    return state;
  }

  WebPointerInput input;
  InputState state;
  double now = 0.0;
};

TEST_F(WebPointerInputTest, ATapIsOnePressAndOneReleaseAtTheFingersPixel) {
  input.touchStart(7, {100.0f, 700.0f});
  input.touchEnd(7, {100.0f, 700.0f});
  // Both events came before this poll, so the pointer's press and release appear in one frame.
  const InputState& s = frame();
  EXPECT_TRUE(s.pointerDown());
  EXPECT_TRUE(s.pointerUp());
  EXPECT_EQ(s.pointerPosition(), Vec2(200.0f, 200.0f));
  EXPECT_EQ(s.screenSize(), Vec2(800.0f, 1600.0f));
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].fingerId, 7);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  // The touch list needs a second frame for the same tap, since a touch has one phase per frame:
  // Began first, then Ended. The third frame shows no new press.
  EXPECT_EQ(frame().touches().at(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(frame().pointerDown());
}

TEST_F(WebPointerInputTest, MouseEventsMadeUpFromATouchAreIgnored) {
  // What a browser sends for a tap when the page does not cancel its mouse events.
  input.touchStart(0, {50.0f, 50.0f});
  input.mouseMove({50.0f, 50.0f});
  input.mouseDown({50.0f, 50.0f});
  input.touchEnd(0, {50.0f, 50.0f});
  input.mouseUp({50.0f, 50.0f});
  // Presses are summed over four frames, so a made-up click that was merely delayed would be
  // caught too.
  int presses = frame().pointerDown() ? 1 : 0;
  EXPECT_EQ(state.touchCount(), 1);
  for (int i = 0; i < 3; ++i) presses += frame().pointerDown() ? 1 : 0;
  EXPECT_EQ(presses, 1);
}

TEST_F(WebPointerInputTest, TheFirstFingerStaysPrimaryWhileOthersComeAndGo) {
  input.touchStart(1, {100.0f, 100.0f});
  frame();
  input.touchStart(2, {300.0f, 300.0f});
  input.touchMove(1, {110.0f, 100.0f});
  InputState& s = frame();
  EXPECT_EQ(s.touchCount(), 2);
  EXPECT_TRUE(s.pointerHeld());
  // The pointer follows finger 1 to (110, 100), which is (220, 1400) in pixels, although finger 2
  // touched down later.
  EXPECT_EQ(s.pointerPosition(), Vec2(220.0f, 1400.0f));
  input.touchEnd(2, {300.0f, 300.0f});
  // Lifting finger 2 must not look like a release of the pointer, which finger 1 still holds.
  EXPECT_FALSE(frame().pointerUp());
  input.touchEnd(1, {120.0f, 100.0f});
  EXPECT_TRUE(frame().pointerUp());
  // The end event's own position counts: finger 1 was last at 110 and lifts at 120, so x is 240.
  EXPECT_EQ(state.pointerPosition(), Vec2(240.0f, 1400.0f));
}

TEST_F(WebPointerInputTest, TheMouseDragsAsAFingerAndHoversOtherwise) {
  input.mouseMove({10.0f, 10.0f});
  EXPECT_EQ(frame().pointerPosition(), Vec2(20.0f, 1580.0f));
  // Hovering moves the pointer but adds no touch.
  EXPECT_EQ(state.touchCount(), 0);
  input.mouseDown({10.0f, 10.0f});
  input.mouseMove({60.0f, 10.0f});
  InputState& s = frame();
  EXPECT_TRUE(s.pointerDown());
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].fingerId, WebPointerInput::kMouseFinger);
  // The press at 10 and the move to 60 fall between the same two polls. They share a frame, and
  // the pointer shows the later position.
  EXPECT_EQ(s.pointerPosition(), Vec2(120.0f, 1580.0f));
  input.mouseUp({500.0f, -20.0f});  // released outside the canvas: still the end of the drag
  EXPECT_TRUE(frame().pointerUp());
  EXPECT_FALSE(input.anyFingerDown());
}

TEST_F(WebPointerInputTest, HidingThePageLetsEveryFingerGoAsCancelled) {
  input.touchStart(1, {100.0f, 100.0f});
  input.touchStart(2, {200.0f, 100.0f});
  frame();
  // Nothing shows in the state until the next poll, which reports both fingers as Canceled and the
  // pointer as released.
  input.cancelAll();
  InputState& s = frame();
  EXPECT_TRUE(s.pointerUp());
  ASSERT_EQ(s.touchCount(), 2);
  for (const Touch& t : s.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.anyFingerDown());
  // Late events of the lost fingers change nothing.
  input.touchEnd(1, {100.0f, 100.0f});
  EXPECT_FALSE(frame().pointerUp());
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(WebPointerInputTest, AFingerThatLostItsEndStartsAgain) {
  input.touchStart(3, {100.0f, 100.0f});
  frame();
  input.touchStart(3, {300.0f, 600.0f});
  // The lost touch ends in this frame and the new one starts in the next.
  InputState& s = frame();
  EXPECT_TRUE(s.pointerUp());
  EXPECT_FALSE(s.pointerDown());
  // The returned reference can be dropped because s already refers to the same state.
  frame();
  EXPECT_TRUE(s.pointerDown());
  EXPECT_TRUE(s.pointerHeld());
  EXPECT_EQ(s.pointerPosition(), Vec2(600.0f, 400.0f));
}

TEST_F(WebPointerInputTest, TouchesAndClicksFasterThanFramesAllCount) {
  // What a low frame rate gets from a quick finger: many whole taps between two frames,
  // with new identifiers (as browsers give them) or the same one again, and mouse clicks.
  struct Case {
    const char* what;
    void (*tap)(WebPointerInput&, int, Vec2);
  };
  const Case cases[] = {
      {"new identifiers", [](WebPointerInput& in, int i, Vec2 at) { in.touchStart(i, at); in.touchEnd(i, at); }},
      {"one identifier", [](WebPointerInput& in, int, Vec2 at) { in.touchStart(0, at); in.touchEnd(0, at); }},
      {"mouse clicks", [](WebPointerInput& in, int, Vec2 at) { in.mouseDown(at); in.mouseUp(at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WebPointerInput in;
    in.setMetrics(CanvasMetrics::fit({400.0f, 800.0f}, 2.0f));
    InputState s;
    std::vector<float> pressedAt;
    int began = 0;
    // Ten taps before each of the first five polls make 50. Each press needs a frame of its own,
    // so the 60 frames leave ten to spare for the queue to drain.
    for (int frame = 0; frame < 60; ++frame) {
      if (frame < 5) {
        // Tap number k lands at x = k, which makes its place in the order readable from its
        // position.
        for (int i = 0; i < 10; ++i) c.tap(in, frame * 10 + i, {static_cast<float>(frame * 10 + i), 400.0f});
      }
      s.beginFrame();
      in.poll(s, frame / 15.0);
      if (s.pointerDown()) pressedAt.push_back(s.pointerPosition().x);
      for (const Touch& t : s.touches()) began += t.phase == TouchPhase::Began;
    }
    ASSERT_EQ(pressedAt.size(), 50U);
    // Pixel x is twice the page x, so press i must appear at 2i. A lost, doubled or reordered tap
    // breaks the sequence.
    for (std::size_t i = 0; i < pressedAt.size(); ++i) EXPECT_EQ(pressedAt[i], 2.0f * static_cast<float>(i));
    // The touch list must agree with the pointer and show one Began per tap.
    EXPECT_EQ(began, 50);
    EXPECT_FALSE(in.anyFingerDown());
  }
}

}  // namespace
}  // namespace engine
