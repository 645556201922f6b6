#include <gtest/gtest.h>

#include "UiScene.h"

namespace engine {
namespace {

using testing_ui::UiScene;

// A 400 × 800 frame at the canvas's centre: its rectangle runs from (-200, -400) to
// (200, 400) in its own space.
struct FrameScene : UiScene {
  FrameScene() {
    frame = &element("Frame", root(), {0, 0}, {400, 800});
    world.frame();
  }
  RectTransform& child(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    RectTransform& r = RectTransform::on(world.createObject("Child", &frame->transform()));
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    return r;
  }
  SceneObject* frame = nullptr;
};

TEST(RectTransform, AnchoredPositionIsTheTransformsLocalPositionFromTheAnchorPoint) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vec2 local;  // where the Transform ends up
    Rect rect;   // in the child's own space
  };
  const Case table[] = {
      {"centre anchors and pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {10, 20}, {10, 20}, {-50, -30, 100, 60}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 60}, {10, 20}, {-190, -380}, {0, 0, 100, 60}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 60}, {-10, -20}, {190, 380}, {-100, -60, 100, 60}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {0, 0}, {-190, -380, 380, 760}},
      {"stretched across, pivot at the bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 50}, {5, -3}, {5, -3}, {-200, 0, 400, 50}},
      {"stretched, off-centre pivot", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 2}, {-199, 402}, {0, -800, 400, 800}},
  };
  for (const Case& c : table) {
    FrameScene s;
    RectTransform& r = s.child(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
    r.setAnchoredPosition(c.anchored);
    const Vec3 local = r.transform().localPosition();
    EXPECT_EQ(Vec2(local.x, local.y), c.local) << c.what;
    EXPECT_EQ(r.anchoredPosition(), c.anchored) << c.what;
    EXPECT_EQ(r.rect(), c.rect) << c.what;

    // Moving the Transform moves the element: the anchored position follows.
    r.transform().setLocalPosition({local.x + 3, local.y - 4, 7});
    EXPECT_EQ(r.anchoredPosition(), c.anchored + Vec2(3, -4)) << c.what;
    r.setAnchoredPosition(c.anchored);
    EXPECT_EQ(r.transform().localPosition().z, 7.0f) << c.what << ": z is left alone";
  }
}

TEST(RectTransform, LayoutChangesKeepTheAnchoredPositionsOfTheElementAndEverythingBelow) {
  FrameScene s;
  RectTransform& corner = s.child({0, 0}, {0, 0}, {0, 0}, {50, 50});
  corner.setAnchoredPosition({10, 20});
  // A stretched panel with a corner-anchored badge inside: growing the frame grows the
  // panel, and the badge stays in the panel's corner.
  RectTransform& panel = s.child({0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100});
  RectTransform& badge = RectTransform::on(s.world.createObject("Badge", &panel.transform()));
  badge.setAnchors({1, 1}, {1, 1});
  badge.setAnchoredPosition({-5, -5});

  RectTransform& frame = *s.frame->getComponent<RectTransform>();
  frame.setSizeDelta({200, 400});
  EXPECT_EQ(corner.anchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(corner.transform().localPosition(), Vec3(-90, -180, 0));
  EXPECT_EQ(panel.rect().size(), Vec2(100, 300));
  EXPECT_EQ(badge.anchoredPosition(), Vec2(-5, -5));
  EXPECT_EQ(badge.transform().localPosition(), Vec3(45, 145, 0));

  frame.setPivot({0, 0});  // the frame's own anchored position stays; its space shifts
  EXPECT_EQ(frame.anchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(corner.transform().localPosition(), Vec3(10, 20, 0));

  corner.setAnchors({1, 1}, {1, 1});
  corner.setPivot({1, 1});
  EXPECT_EQ(corner.anchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(corner.rect(), (Rect{-50, -50, 50, 50}));

  corner.setAnchors({0, 0}, {1, 0});
  corner.setSize({80, 30});  // with stretched anchors the size is the frame's width plus sizeDelta
  EXPECT_EQ(corner.sizeDelta(), Vec2(-120, 30));
  EXPECT_EQ(corner.size(), Vec2(80, 30));
}

TEST(RectTransform, ElementsLaidOutBeforeTheSceneStartsKeepTheirPlaces) {
  UiScene s;  // nothing has run yet: the canvas has not even made its rectangle
  SceneObject& icon = s.world.createObject("Icon", &s.root());
  icon.addComponent<Image>();
  SceneObject& label = s.element("Label", icon.transform(), {4, -6}, {30, 10});
  RectTransform& rect = *label.getComponent<RectTransform>();
  rect.setAnchors({0, 1}, {0, 1});
  s.world.frame();
  EXPECT_EQ(rect.anchoredPosition(), Vec2(4, -6));
  EXPECT_EQ(icon.getComponents<RectTransform>().size(), 1u);
  // The icon is 100 × 100 at the centre: the label's anchor is its top-left corner.
  const Vec3 at = label.transform().position();
  EXPECT_EQ(Vec2(at.x, at.y), testing_ui::kCentre + Vec2(-50 + 4, 50 - 6));
}

}  // namespace
}  // namespace engine
