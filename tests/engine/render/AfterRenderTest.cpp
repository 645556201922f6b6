/*
 * Runs whole frames of a world whose render service draws into a recording backend, then reads
 * back what was drawn. A camera with passes renders its scene into a picture, the passes hand it
 * on from one to the next, and the last one writes to the screen or to the camera's target
 * texture. Each test pass notes its call in a shared journal while the backend keeps draw records,
 * so the tests can tell both which passes ran and where the pictures went. Records pile up over
 * the frames until clear() is called.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/render/RenderService.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A full-screen pass that notes what it was given and copies it on.
class NotingPass : public Component {
  ENGINE_COMPONENT(NotingPass, Component)

public:
  std::string label = "pass";
  // Not owned, and used without a check when the pass runs, so it must be set before the first
  // frame; the fixture's pass() does that.
  Journal* journal = nullptr;
  Component* turnsOff = nullptr;  // a later pass that this one disables when it runs
  void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
    journal->push_back(label + ": " + source.name() + " -> " + destination.name());
    if (turnsOff != nullptr) turnsOff->setEnabled(false);
    Graphics::copy(source, destination);
  }
};

// Notes its call and copies the picture before it throws, so the destination already holds a whole
// picture when the error leaves the pass.
class FailingPass : public NotingPass {
  ENGINE_COMPONENT(FailingPass, NotingPass)

public:
  void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
    NotingPass::onAfterRender(source, destination);
    throw std::runtime_error("pass broke");
  }
};

// Has no onAfterRender, so it must take no place in the chain even when it sits between two
// passes.
class NotAPass : public Component {
  ENGINE_COMPONENT(NotAPass, Component)
};

// The plain screen fade's pass: copies at rest, else draws through its material.
class FadePass : public Component {
  ENGINE_COMPONENT(FadePass, Component)

public:
  // Not owned, and needed only once opacity is below 1; at rest it may stay null.
  Material* material = nullptr;
  float opacity = 1.0f;
  void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
    if (opacity >= 1.0f) {
      Graphics::copy(source, destination);
      return;
    }
    // The same material is changed again on each call, so a draw record has to keep the values and
    // not just point to the material.
    material->setColor(Color::black());
    material->setFloat("_opacity", opacity);
    Graphics::blit(source, destination, material);
  }
};

class AfterRenderTest : public ::testing::Test {
protected:
  // The order of these members matters: gpu takes the world's address, the camera's object is made
  // in that world, and the camera is added to that object.
  World world;
  RecordingGraphicsBackend gpu{&world};
  Journal journal;
  SceneObject& cameraObject = world.createObject("Cam");
  Camera& camera = cameraObject.addComponent<Camera>();

  void SetUp() override { world.service<RenderService>().setBackend(&gpu); }

  // Adds a pass after the components the camera's object already has, so the order of the calls to
  // pass() is the order in which the passes run.
  template <class T = NotingPass>
  T& pass(const char* label) {
    T& p = cameraObject.addComponent<T>();
    p.label = label;
    p.journal = &journal;
    return p;
  }
  // One line for each record, such as "copy Cam picture -> Screen". A scene draw is shown with its
  // camera's name where the others show their source picture.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const DrawRecord& r : gpu.records()) {
      const char* kind = r.kind == DrawKind::Scene ? "scene" : r.kind == DrawKind::Blit ? "blit" : "copy";
      out.push_back(std::string(kind) + " " + (r.kind == DrawKind::Scene ? r.cameraName : r.sourceName) + " -> " +
                    r.destinationName);
    }
    return out;
  }
};

TEST_F(AfterRenderTest, PassesRunInComponentOrderEachTakingThePreviousOnesPicture) {
  pass("A");
  cameraObject.addComponent<NotAPass>();
  pass("B");
  pass("C");
  world.frame();
  // Two pictures are enough for three passes: A reads the scene's picture and writes the second
  // one, B writes back into the first, and C, being last, writes to the screen.
  EXPECT_EQ(journal, (Journal{"A: Cam picture -> Cam pass picture", "B: Cam pass picture -> Cam picture",
                              "C: Cam picture -> Screen"}));
  EXPECT_EQ(drawn(), (std::vector<std::string>{"scene Cam -> Cam picture", "copy Cam picture -> Cam pass picture",
                                               "copy Cam pass picture -> Cam picture", "copy Cam picture -> Screen"}));
  const DrawRecord* last = gpu.last();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->toScreen);
  EXPECT_EQ(last->frame, 1U);

  // The pictures are as large as the camera's view.
  world.input().setScreenSize({640, 480});
  world.frame();
  // Each frame leaves four records, one scene and three copies, so index 4 is the second frame's
  // scene draw and its destination is the camera's own picture.
  const auto* picture = EngineObject::find<RenderTexture>(gpu.records()[4].destination);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 640);
  EXPECT_EQ(picture->height(), 480);
  EXPECT_EQ(world.service<RenderService>().screen().width(), 640);
}

TEST_F(AfterRenderTest, WithoutPassesTheSceneGoesStraightToTheTarget) {
  world.frame();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"scene Cam -> Screen"}));
  gpu.clear();
  RenderTexture target(128, 128);
  target.setName("Minimap");
  camera.setTargetTexture(&target);
  // A single pass is first and last at once: it reads the scene's picture and writes straight to
  // the target texture.
  pass("A");
  world.frame();
  EXPECT_EQ(journal, (Journal{"A: Cam picture -> Minimap"}));
}

TEST_F(AfterRenderTest, SkippedAndFailingPassesKeepTheChainWhole) {
  NotingPass& first = pass("A");
  NotingPass& off = pass("Off");
  off.setEnabled(false);
  pass<FailingPass>("Broken");
  first.turnsOff = &pass("Last");  // gone by the time its turn comes
  // The exception must not leave world.frame(); it should show up here as one logged error, and
  // the rest of the frame goes on.
  LogCapture log;
  world.frame();
  // Off takes no turn, so Broken reads what A wrote. Broken is not treated as the last pass
  // although A has switched Last off by then, which is why a closing copy to the screen is needed.
  EXPECT_EQ(journal, (Journal{"A: Cam picture -> Cam pass picture", "Broken: Cam pass picture -> Cam picture"}));
  EXPECT_EQ(log.count(LogLevel::Error, "pass broke"), 1U);
  // The last pass did not run: what the chain made is copied to the screen.
  EXPECT_EQ(drawn().back(), "copy Cam picture -> Screen");
}

TEST_F(AfterRenderTest, CamerasDrawByDepthOnlyWhenLiveAndSeeOnlyTheirLayers) {
  SceneObject& overlayObject = world.createObject("Overlay");
  Camera& overlay = overlayObject.addComponent<Camera>();
  overlay.setDepth(5);
  // Bit 5 alone, matching the layer given to UiThing below; Rock keeps its default layer and stays
  // out of this camera's list.
  overlay.setCullingMask(1U << 5U);
  camera.setDepth(-1);
  SceneObject& ui = world.createObject("UiThing");
  ui.setLayer(5);
  auto& uiRenderer = ui.addComponent<MeshRenderer>();
  auto& sceneRenderer = world.createObject("Rock").addComponent<MeshRenderer>();
  auto& hidden = world.createObject("Hidden").addComponent<MeshRenderer>();
  hidden.setEnabled(false);
  world.frame();
  ASSERT_EQ(gpu.records().size(), 2U);
  EXPECT_EQ(gpu.records()[0].cameraName, "Cam");
  // This camera keeps its default mask and sees both layers; the disabled renderer is in neither
  // camera's list.
  EXPECT_EQ(gpu.records()[0].renderers, (std::vector<ObjectId>{uiRenderer.id(), sceneRenderer.id()}));
  EXPECT_EQ(gpu.records()[1].cameraName, "Overlay");
  EXPECT_EQ(gpu.records()[1].renderers, (std::vector<ObjectId>{uiRenderer.id()}));

  gpu.clear();
  camera.setEnabled(false);
  world.frame();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"scene Overlay -> Screen"}));
  gpu.clear();
  overlayObject.setActive(false);
  world.frame();
  EXPECT_TRUE(gpu.records().empty());
  // A frame is begun even when no camera is live, and clear() drops the records but not this
  // count.
  EXPECT_EQ(gpu.framesBegun(), 3);
}

TEST_F(AfterRenderTest, BlitRecordsTheMaterialAsItWasAndTheSourceAsMainTexture) {
  ShaderProperty opacity{"_opacity", ShaderPropertyType::Float};
  opacity.floatValue = 1.0f;
  Shader shader("Test/Fade", {opacity});
  Material material(&shader);

  auto& fade = cameraObject.addComponent<FadePass>();
  fade.material = &material;
  world.frame();
  EXPECT_TRUE(gpu.recordsOf(DrawKind::Blit).empty()) << "at rest the picture is copied";
  EXPECT_EQ(gpu.recordsOf(DrawKind::Copy).size(), 1U);

  fade.opacity = 0.25f;
  world.frame();
  fade.opacity = 0.75f;
  world.frame();
  // The copy from the first frame is still among the records and is left out by kind; the two
  // blits are those of frames 2 and 3.
  const auto blits = gpu.recordsOf(DrawKind::Blit);
  ASSERT_EQ(blits.size(), 2U);
  EXPECT_EQ(blits[0].material.shaderName(), "Test/Fade");
  EXPECT_FLOAT_EQ(blits[0].material.getFloat("_opacity"), 0.25f) << "the value of that frame";
  EXPECT_FLOAT_EQ(blits[1].material.getFloat("_opacity"), 0.75f);
  EXPECT_EQ(blits[0].material.color(), Color::black());
  // FadePass sets only a colour and a float, so the texture found here was put in by the blit
  // itself.
  EXPECT_EQ(blits[0].material.getTexture(Material::kMainTexture), blits[0].source);
  EXPECT_EQ(blits[0].sourceName, "Cam picture");
  EXPECT_TRUE(blits[0].toScreen);
  EXPECT_EQ(blits[1].frame, 3U);
}

TEST(Graphics, RefusesToDrawAPictureIntoItselfAndCopiesWithoutAMaterial) {
  World world;
  RecordingGraphicsBackend gpu;
  // The calls below name no world and no backend; setting it here is what brings them to gpu.
  world.service<RenderService>().setBackend(&gpu);
  RenderTexture a(4, 4);
  RenderTexture b(4, 4);
  LogCapture log;
  Graphics::blit(a, a, nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "both its source and its destination"), 1U);
  EXPECT_TRUE(gpu.records().empty());
  Graphics::blit(a, b, nullptr);
  ASSERT_EQ(gpu.records().size(), 1U);
  EXPECT_EQ(gpu.records()[0].kind, DrawKind::Copy);
}

}  // namespace
}  // namespace engine
