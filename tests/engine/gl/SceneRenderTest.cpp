// The GL ES 3 renderer's pictures, checked pixel by pixel. Each test skips when no GL
// context opens (run under xvfb-run for a display).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GlTestContext.h"
#include "engine/core/World.h"
#include "engine/gl/Gl.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderService.h"
#include "engine/render/ShaderFolder.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr int kTolerance = 3;  // in 0..255 per channel

std::string describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

class SceneRenderTest : public ::testing::Test {
protected:
  World world;
  std::unique_ptr<GlGraphicsBackend> gpu;
  RenderTexture target{kSize, kSize};
  SceneObject& cameraObject = world.createObject("Camera");
  Camera& camera = cameraObject.addComponent<Camera>();
  std::vector<std::unique_ptr<Material>> materials;
  std::vector<uint8_t> pixels;

  void SetUp() override {
    gl_test::GlTestContext& gl = gl_test::GlTestContext::shared();
    if (!gl.ready()) GTEST_SKIP() << gl.problem();
    ShaderLibrary::shared().addFolder(render_test::shippedShaderFolder());
    gpu = std::make_unique<GlGraphicsBackend>(world);
    // Looking along +z from 2 units in front of the origin, 90 degrees: the picture spans
    // 4 x 4 units at the origin, 16 pixels a unit, the origin at pixel (32, 32).
    cameraObject.transform().setPosition({0, 0, -2});
    camera.setFieldOfView(90.0f);
    camera.setBackgroundColor({0, 0, 0, 1});
    camera.setTargetTexture(&target);
  }

  Material& material(const char* shader, const Color& color) {
    materials.push_back(std::make_unique<Material>(shader != nullptr ? Shader::find(shader) : nullptr));
    materials.back()->setColor(color);
    return *materials.back();
  }

  MeshRenderer& mesh(PrimitiveType type, const Vec3& at, Material* m) {
    SceneObject& o = world.createObject("Mesh");
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(type));
    auto& r = o.addComponent<MeshRenderer>();
    r.setSharedMaterial(m);
    return r;
  }

  void render(const std::vector<Renderer*>& renderers) {
    gpu->beginFrame(world.service<RenderService>().screen());
    gpu->renderScene(camera, renderers, target);
    gpu->endFrame(world.service<RenderService>().screen());
    pixels = gpu->readTexture(target);
  }

  Color at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
    return toColor(Rgba8{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]});
  }

  void expectPixel(int x, int y, const Color& expected, const std::string& what) const {
    const Color got = at(x, y);
    const float tolerance = static_cast<float>(kTolerance) / 255.0f;
    const bool close = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                       std::abs(got.b - expected.b) <= tolerance;
    EXPECT_TRUE(close) << what << " at (" << x << ", " << y << "): got " << describe(got) << ", expected " << describe(expected);
  }
};

TEST_F(SceneRenderTest, LitCubeTakesItsColourFromTheLightAndTheBackgroundFillsTheRest) {
  // Light from behind the camera, tilted down 45 degrees: the front face gets cos 45.
  gpu->light().direction = glm::normalize(Vec3{0.0f, -1.0f, 1.0f});
  gpu->light().color = {0.5f, 0.5f, 0.5f, 1.0f};
  gpu->light().ambient = {0.25f, 0.25f, 0.25f, 1.0f};
  camera.setBackgroundColor({0.0f, 0.2f, 0.4f, 1.0f});
  Material& red = material(nullptr, {1, 0, 0, 1});  // no shader: drawn lit
  MeshRenderer& cube = mesh(PrimitiveType::Box, {0, 0, 0}, &red);
  // Hidden from this camera by its layer.
  MeshRenderer& hidden = mesh(PrimitiveType::Box, {1.2f, 1.2f, 0}, &red);
  hidden.object().setLayer(5);
  camera.setCullingMask(~(1U << 5));
  render({&cube, &hidden});

  const float shade = 0.25f + 0.5f * std::sqrt(0.5f);
  expectPixel(32, 32, {shade, 0, 0, 1}, "the cube's front face");
  expectPixel(3, 3, {0.0f, 0.2f, 0.4f, 1}, "the background");
  expectPixel(53, 53, {0.0f, 0.2f, 0.4f, 1}, "where the culled cube would be");
  EXPECT_EQ(gpu->statistics().drawCalls, 1);
  EXPECT_EQ(gpu->statistics().triangles, 12);

  // Depth only: the picture stays, the new background is not drawn.
  camera.setClearFlags(CameraClear::DepthOnly);
  camera.setBackgroundColor({1, 1, 1, 1});
  render({});
  expectPixel(3, 3, {0.0f, 0.2f, 0.4f, 1}, "the old background after a depth-only clear");
}

TEST_F(SceneRenderTest, OrthographicCameraDrawsAndClearsOnlyItsViewportRectangle) {
  camera.setBackgroundColor({1, 0, 0, 1});
  render({});
  // The left half, 4 units high at any distance: 16 pixels a unit, the origin at (16, 32).
  camera.setRect({0, 0, 0.5f, 1});
  camera.setOrthographic(true);
  camera.setOrthographicSize(2.0f);
  camera.setBackgroundColor({0, 0, 1, 1});
  cameraObject.transform().setPosition({0, 0, -50});
  MeshRenderer& quad = mesh(PrimitiveType::Quad, {0, 0, 0}, &material("Wisp/Unlit", {1, 1, 1, 1}));
  render({&quad});
  expectPixel(16, 32, {1, 1, 1, 1}, "the quad, as large far away as near");
  expectPixel(16, 43, {0, 0, 1, 1}, "above the quad, inside the rectangle");
  expectPixel(2, 32, {0, 0, 1, 1}, "left of the quad, inside the rectangle");
  expectPixel(48, 32, {1, 0, 0, 1}, "outside the rectangle: untouched");
}

TEST_F(SceneRenderTest, TransparentQuadsBlendOverOpaqueOnesFarthestFirst) {
  Material& blue = material("Wisp/Unlit", {0, 0, 1, 1});
  Material& red = material("Wisp/Transparent", {1, 0, 0, 0.5f});
  Material& green = material("Wisp/Transparent", {0, 1, 0, 0.5f});
  MeshRenderer& back = mesh(PrimitiveType::Quad, {0, 0, 1}, &blue);
  MeshRenderer& far = mesh(PrimitiveType::Quad, {0, 0, 0.5f}, &red);
  MeshRenderer& near = mesh(PrimitiveType::Quad, {0, 0, 0}, &green);
  // Handed over nearest first: the renderer must sort them.
  render({&near, &far, &back});
  // Red over blue, then green over that.
  expectPixel(32, 32, {0.25f, 0.5f, 0.25f, 1}, "green over red over blue");

  // Two transparent quads at one depth: the higher sorting order draws on top.
  far.object().transform().setPosition({0, 0, 0});
  far.setSortingOrder(1);
  render({&far, &near, &back});
  expectPixel(32, 32, {0.5f, 0.25f, 0.25f, 1}, "red (order 1) over green (order 0) over blue");
}

TEST_F(SceneRenderTest, SpriteShowsItsTextureRectTintedAroundItsPivot) {
  // Two pixels, red then green; the sprite shows the whole texture as 2 x 1 units.
  Texture picture(2, 1);
  picture.setPixel(0, 0, {1, 0, 0, 1});
  picture.setPixel(1, 0, {0, 1, 0, 1});
  picture.setFilterMode(FilterMode::Point);
  Sprite sprite;
  sprite.setTexture(&picture);
  sprite.setPixelsPerUnit(1.0f);
  auto& renderer = world.createObject("Sprite").addComponent<SpriteRenderer>();
  renderer.setSprite(&sprite);
  renderer.setColor({1, 1, 1, 0.5f});
  render({&renderer});
  // Centred: x -1..1 (pixels 16..48), y -0.5..0.5 (24..40); half transparent over black.
  expectPixel(20, 32, {0.5f, 0, 0, 1}, "left half");
  expectPixel(44, 32, {0, 0.5f, 0, 1}, "right half");
  expectPixel(32, 44, {0, 0, 0, 1}, "above the sprite");
  EXPECT_EQ(gpu->statistics().textureUploads, 1);

  renderer.setColor({1, 1, 1, 1});
  renderer.setFlipX(true);
  sprite.setPivot({0, 0});  // bottom-left corner at the origin, mirrored: x -2..0
  render({&renderer});
  expectPixel(4, 36, {0, 1, 0, 1}, "flipped: green on the far left");
  expectPixel(28, 36, {1, 0, 0, 1}, "flipped: red next to the pivot");
  expectPixel(28, 28, {0, 0, 0, 1}, "below the pivot");
  expectPixel(36, 36, {0, 0, 0, 1}, "right of the pivot");
  EXPECT_EQ(gpu->statistics().textureUploads, 0) << "the texture is uploaded once";
}

TEST_F(SceneRenderTest, LineIsAStripOfItsWidthFadingFromStartToEndColour) {
  auto& line = world.createObject("Line").addComponent<LineRenderer>();
  line.setPositions({{-1.5f, 0, 0}, {1.5f, 0, 0}});
  line.setWidth(0.5f);  // 8 pixels
  line.setStartColor({1, 0, 0, 1});
  line.setEndColor({0, 0, 1, 1});
  render({&line});
  // How far along the line a pixel column's centre lies (pixels 8..56 span it).
  auto along = [](int x) { return ((static_cast<float>(x) + 0.5f - 32.0f) / 16.0f + 1.5f) / 3.0f; };
  for (int x : {9, 32, 55}) {
    const float t = along(x);
    expectPixel(x, 32, {1 - t, 0, t, 1}, "along the line");
    expectPixel(x, 35, {1 - t, 0, t, 1}, "inside the width");
    expectPixel(x, 37, {0, 0, 0, 1}, "outside the width");
  }
}

TEST_F(SceneRenderTest, ParticlesAreSoftDotsDrawnInOneCallPerSystem) {
  SceneObject& sparks = world.createObject("Sparks");
  auto& system = sparks.addComponent<ParticleSystem>();
  system.main.startSize = ParticleRange::constant(1.0f);  // 16 pixels across
  system.main.startColor.setConstant({0, 1, 0, 1});
  system.shape.shape = ParticleShape::Point;
  auto& renderer = sparks.addComponent<ParticleSystemRenderer>();
  system.emit(3);
  render({&renderer});
  expectPixel(32, 32, {0, 1, 0, 1}, "a dot's centre");
  expectPixel(25, 25, {0, 0, 0, 1}, "the corner of a dot's square");
  const Color between = at(32, 27);
  EXPECT_GT(between.g, 0.05f) << "the dot fades towards its rim";
  EXPECT_LT(between.g, 0.95f) << "the dot fades towards its rim";
  EXPECT_EQ(gpu->statistics().drawCalls, 1);
  EXPECT_EQ(gpu->statistics().triangles, 6);
}

// The plain screen fade's pass: copies at rest, else draws through its material.
class FadePass : public Component {
  ENGINE_COMPONENT(FadePass, Component)

public:
  std::unique_ptr<Material> material;
  float opacity = 1.0f;
  void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
    if (opacity >= 1.0f) {
      Graphics::copy(source, destination);
      return;
    }
    material->setColor({1, 1, 1, 1});
    material->setFloat("_opacity", opacity);
    Graphics::blit(source, destination, material.get());
  }
};

TEST_F(SceneRenderTest, AfterRenderPassRunsFromTheCameraPictureToItsTarget) {
  world.service<RenderService>().setBackend(gpu.get());
  auto& fade = cameraObject.addComponent<FadePass>();
  fade.material = std::make_unique<Material>(Shader::find("Hidden/FadeCameraShader"));
  ASSERT_NE(fade.material->shader(), nullptr);
  camera.setBackgroundColor({0.0f, 0.0f, 0.8f, 1.0f});
  struct Case {
    float opacity;
    Color expected;  // white mixed with the blue picture
  };
  for (const Case& c : {Case{1.0f, {0, 0, 0.8f, 1}}, Case{0.25f, {0.75f, 0.75f, 0.95f, 1}}, Case{0.0f, {1, 1, 1, 1}}}) {
    fade.opacity = c.opacity;
    world.frame();
    pixels = gpu->readTexture(target);
    expectPixel(10, 50, c.expected, "opacity " + std::to_string(c.opacity));
    // The camera's picture, then one full-screen pass into the target.
    EXPECT_EQ(gpu->statistics().drawCalls, 1) << "opacity " << c.opacity;
  }
  world.service<RenderService>().setBackend(nullptr);
}

// The masked fade's pass: the left half of the mask dark, the right half bright. Half-way,
// the dark half opens on the picture and the bright half still shows the mask's colour.
class MaskedFadePass : public Component {
  ENGINE_COMPONENT(MaskedFadePass, Component)

public:
  std::unique_ptr<Material> material;
  Texture* mask = nullptr;
  float value = 1.0f;
  void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
    material->setColor("_MaskColor", {1, 0, 0, 1});
    material->setFloat("_MaskValue", value);
    material->setTexture("_MaskTex", mask);
    Graphics::blit(source, destination, material.get());
  }
};

TEST_F(SceneRenderTest, TheMaskedFadeOpensTheDarkPartsOfItsMaskFirst) {
  world.service<RenderService>().setBackend(gpu.get());
  Texture mask(2, 1);
  mask.setPixel(0, 0, Color::black());
  mask.setPixel(1, 0, Color::white());
  mask.setFilterMode(FilterMode::Point);
  auto& fade = cameraObject.addComponent<MaskedFadePass>();
  fade.mask = &mask;
  camera.setBackgroundColor({0.0f, 0.0f, 0.8f, 1.0f});
  struct Case {
    const char* shader;
    float value;
    Color left, right;
  };
  const Color picture{0, 0, 0.8f, 1};
  const Color cover{1, 0, 0, 1};
  for (const Case& c : {Case{"Hidden/FadeCameraTextureShader", 1.0f, picture, picture},
                        Case{"Hidden/FadeCameraTextureShader", 0.5f, picture, cover},
                        Case{"FadeCameraTextureShader", 0.0f, cover, cover}}) {
    fade.material = std::make_unique<Material>(std::string(c.shader).find('/') != std::string::npos
                                                   ? Shader::find(c.shader)
                                                   : Shader::load(c.shader));
    ASSERT_NE(fade.material->shader(), nullptr) << c.shader;
    fade.value = c.value;
    world.frame();
    pixels = gpu->readTexture(target);
    const std::string what = std::string(c.shader) + " at " + std::to_string(c.value);
    expectPixel(10, 32, c.left, what + ", the dark half");
    expectPixel(54, 32, c.right, what + ", the bright half");
  }
  // Both plain fades' shaders build as well.
  for (const char* plain : {"Hidden/FadeCameraShader", "FadeCameraShader"}) {
    Shader* shader = std::string(plain).find('/') != std::string::npos ? Shader::find(plain) : Shader::load(plain);
    ASSERT_NE(shader, nullptr) << plain;
    fade.material = std::make_unique<Material>(shader);
    world.frame();
    EXPECT_EQ(gpu->statistics().drawCalls, 1) << plain << ": one full-screen pass";
  }
  world.service<RenderService>().setBackend(nullptr);
}


// A program compiled ahead is asked how it built when the first frame begins, before that
// frame draws anything: asked at its first draw, a browser's answer waits for the draws sent
// before it to be drawn.
TEST_F(SceneRenderTest, AProgramCompiledAheadIsCheckedWhenTheFirstFrameBeginsBeforeAnyDraw) {
  auto broken = std::make_unique<Shader>("Test/BrokenAhead");
  broken->setSource(Shader::find("Wisp/Unlit")->vertexSource(), "#version 300 es\nthis is not a shader\n");
  ShaderLibrary::shared().add(std::move(broken));
  LogCapture log;
  const std::string_view ahead[] = {"Test/BrokenAhead"};
  gpu->compileAhead(ahead);
  EXPECT_EQ(log.count(LogLevel::Error), 0U) << "compiling ahead only hands the sources over";
  gpu->beginFrame(world.service<RenderService>().screen());
  EXPECT_EQ(log.count(LogLevel::Error, "'Test/BrokenAhead': the fragment source does not compile"), 1U)
      << "checked as the frame begins, not when a renderer first draws with it";
  EXPECT_EQ(gpu->statistics().drawCalls, 0);
  gpu->endFrame(world.service<RenderService>().screen());
}

}  // namespace
}  // namespace engine
