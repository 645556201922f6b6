#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "UiScene.h"

namespace engine {
namespace {

using testing_ui::UiScene;

TEST(Canvas, IsAlways812UnitsHighAndItsWidthFollowsTheAspect) {
  struct Case {
    const char* what;
    Vec2 screen;
    float scale;
    float width;
  };
  const Case table[] = {
      {"portrait phone", {1080, 2340}, 2340.0f / 812.0f, 1080.0f * 812.0f / 2340.0f},
      {"landscape phone", {2340, 1080}, 1080.0f / 812.0f, 2340.0f * 812.0f / 1080.0f},
      {"exactly 812 pixels high", {406, 812}, 1.0f, 406.0f},
  };
  for (const Case& c : table) {
    World world;
    world.input().setScreenSize(c.screen);
    auto& canvas = world.createObject("Canvas").addComponent<Canvas>();
    world.frame();
    const Rect r = canvas.rectTransform().rect();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.what;
    EXPECT_FLOAT_EQ(r.width, c.width) << c.what;
    EXPECT_EQ(r.height, 812.0f) << c.what;
    // The canvas covers the screen: its centre at the screen's, scaled to pixels.
    const auto corners = canvas.rectTransform().worldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].x, c.screen.x, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].y, c.screen.y, 1e-3f) << c.what;
  }
}

TEST(Canvas, FollowsAScreenResizeAndKeepsCornerAnchoredElementsInTheirCorners) {
  UiScene s;
  SceneObject& badge = s.element("Badge", s.root(), {-20, -30}, {40, 40});
  RectTransform& rect = *badge.getComponent<RectTransform>();
  rect.setAnchors({1, 1}, {1, 1});
  s.world.frame();
  EXPECT_EQ(rect.anchoredPosition(), Vec2(-20, -30));

  s.input.setScreenSize({2340, 1080});
  s.world.frame();  // the interface's pass sees the new size in the same frame
  const float scale = 1080.0f / 812.0f;
  EXPECT_FLOAT_EQ(s.canvas->rectTransform().rect().width, 2340.0f * 812.0f / 1080.0f);
  EXPECT_NEAR(rect.anchoredPosition().x, -20.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, -30.0f, 1e-3f);
  const Vec3 at = badge.transform().position();
  EXPECT_NEAR(at.x, 2340.0f - 20.0f * scale, 1e-2f);
  EXPECT_NEAR(at.y, 1080.0f - 30.0f * scale, 1e-2f);
}

TEST(Canvas, AConstantScaleAndBadScaleSettingsGiveSensibleFactors) {
  UiScene s;
  s.world.frame();
  s.canvas->scaleMode = Canvas::ScaleMode::Constant;
  s.canvas->constantScaleFactor = 2.0f;
  s.canvas->updateLayout();
  EXPECT_EQ(s.canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(s.canvas->rectTransform().size(), Vec2(203, 406));
  s.canvas->constantScaleFactor = -1.0f;
  EXPECT_EQ(s.canvas->scaleFactor(), 1.0f);
  s.canvas->scaleMode = Canvas::ScaleMode::MatchScreenHeight;
  s.canvas->referenceHeight = 0.0f;
  EXPECT_EQ(s.canvas->scaleFactor(), 1.0f);
}

TEST(Canvas, OverlayConvertsScreenPointsWithoutACamera) {
  UiScene s;
  SceneObject& panel = s.element("Panel", s.root(), {50, 100}, {100, 60});
  s.world.frame();
  const RectTransform& rect = *panel.getComponent<RectTransform>();
  // The panel's centre is 50 right of and 100 above the screen's centre.
  const auto local = rect.screenPointToLocalPoint({203 + 50 + 7, 406 + 100 - 4});
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 7.0f, 1e-4f);
  EXPECT_NEAR(local->y, -4.0f, 1e-4f);
  EXPECT_TRUE(rect.containsScreenPoint({203 + 50 + 49, 406 + 100 + 29}));
  EXPECT_FALSE(rect.containsScreenPoint({203 + 50 + 51, 406 + 100}));
}

TEST(Canvas, CameraSpaceSitsInFrontOfTheCameraAndConvertsThroughIt) {
  UiScene s;
  SceneObject& eye = s.world.createObject("Main Camera");
  eye.setTag(Camera::kMainCameraTag);
  auto& camera = eye.addComponent<Camera>();
  eye.transform().setPosition({3, 1, -2});
  eye.transform().setEulerAngles({0, 90, 0});  // looking along +x
  s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  s.canvas->worldCamera = &camera;
  s.canvas->planeDistance = 10.0f;
  SceneObject& marker = s.element("Marker", s.root(), {0, 203}, {20, 20});
  s.world.frame();

  // The canvas plane fills the view 10 units ahead: 812 units over the view's height.
  const Transform& t = s.canvas->transform();
  EXPECT_NEAR(glm::distance(t.position(), Vec3(13, 1, -2)), 0.0f, 1e-4f);
  EXPECT_NEAR(t.lossyScale().y, camera.viewSizeAtDistance(10.0f).y / 812.0f, 1e-6f);
  EXPECT_EQ(s.canvas->scaleFactor(), 1.0f);  // the camera's picture is the 812-pixel screen

  // A point a quarter of the screen above the centre is drawn where the marker is.
  const Vec3 onScreen = camera.worldToScreenPoint(marker.transform().position());
  EXPECT_NEAR(onScreen.x, 203.0f, 1e-2f);
  EXPECT_NEAR(onScreen.y, 609.0f, 1e-2f);
  const auto local = s.canvas->rectTransform().screenPointToLocalPoint({203, 609});
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 0.0f, 1e-2f);
  EXPECT_NEAR(local->y, 203.0f, 1e-2f);

  // Moving the camera takes the canvas along before the next conversion.
  eye.transform().setPosition({0, 0, 0});
  EXPECT_TRUE(marker.getComponent<RectTransform>()->containsScreenPoint({203, 609}));
  EXPECT_NEAR(glm::distance(t.position(), Vec3(10, 0, 0)), 0.0f, 1e-4f);

  // Without its camera the canvas is drawn, and converts, as an overlay.
  s.canvas->worldCamera = nullptr;
  EXPECT_EQ(s.canvas->eventCamera(), nullptr);
  EXPECT_TRUE(marker.getComponent<RectTransform>()->containsScreenPoint({203, 609}));
}

// The interface's list of canvases must follow every way a canvas comes and goes: a stale
// entry is read on the next press.
TEST(Canvas, TheInterfaceListsExactlyTheLiveRootCanvasesThroughClonesDestructionAndASceneChange) {
  UiScene ui;
  UiService& service = ui.world.service<UiService>();
  auto listed = [&] { return service.canvasesTopFirst().size(); };
  auto pressEverywhere = [&] {
    for (Vec2 at : {Vec2{1, 1}, testing_ui::kCentre, testing_ui::kScreen - Vec2{1, 1}}) service.buttonAt(at);
  };
  ui.world.frame();
  ASSERT_EQ(listed(), 1u);

  SceneObject& prefab = ui.world.createTemplate("Panel");
  prefab.addComponent<Canvas>();
  SceneObject& item = ui.world.createTemplate("Item");
  item.transform().setParent(&prefab.transform());
  item.addComponent<Button>();
  EXPECT_EQ(listed(), 1u) << "a template's canvas is not on the screen";

  SceneObject& fromTemplate = ui.world.instantiate(prefab);
  SceneObject& fromClone = ui.world.instantiate(fromTemplate);
  EXPECT_EQ(listed(), 3u);
  pressEverywhere();

  ui.world.destroy(fromTemplate);
  EXPECT_EQ(listed(), 2u) << "a canvas about to go takes no more presses";
  ui.world.frame();
  EXPECT_EQ(listed(), 2u);
  pressEverywhere();

  ui.world.destroy(*fromClone.getComponent<Canvas>());
  ui.world.frame();
  EXPECT_EQ(listed(), 1u);
  pressEverywhere();

  ui.world.loadScene([&](World& w) {
    w.instantiate(prefab);
    w.createObject("Hud").addComponent<Canvas>();
  });
  ui.world.frame();
  EXPECT_EQ(listed(), 2u) << "the old scene's canvas went with it";
  pressEverywhere();
  ui.world.frames(2);
  EXPECT_EQ(listed(), 2u);
}

}  // namespace
}  // namespace engine
