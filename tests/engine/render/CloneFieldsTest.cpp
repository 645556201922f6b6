// Cloning copies listed fields only: a designer field missing from a describe() would be
// lost in every clone of a level or template. This clones each component with every field
// away from its default.
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

TEST(RenderComponents, CloneWithEveryDesignerField) {
  AssetStore assets;
  auto& material = assets.create<Material>("Stone");
  auto& sprite = assets.create<Sprite>("Ghost");
  auto& mesh = assets.create<Mesh>("Rock");
  auto& target = assets.create<RenderTexture>("Minimap");

  World world;
  SceneObject& original = world.createTemplate("Thing");
  auto& cam = original.addComponent<Camera>();
  cam.setFieldOfView(35);
  cam.setAspect(0.75f);
  cam.setNearClipPlane(0.1f);
  cam.setFarClipPlane(50);
  cam.setDepth(3);
  cam.setClearFlags(CameraClear::DepthOnly);
  cam.setBackgroundColor({0.1f, 0.2f, 0.3f, 1});
  cam.setCullingMask(0x0FU);
  cam.setTargetTexture(&target);
  original.addComponent<MeshFilter>().setMesh(&mesh);
  auto& meshRenderer = original.addComponent<MeshRenderer>();
  meshRenderer.setSharedMaterial(&material);
  meshRenderer.setSortingOrder(7);
  auto& spriteRenderer = original.addComponent<SpriteRenderer>();
  spriteRenderer.setSprite(&sprite);
  spriteRenderer.setColor({1, 0, 0, 0.5f});
  spriteRenderer.setFlipX(true);
  spriteRenderer.setFlipY(true);
  auto& line = original.addComponent<LineRenderer>();
  line.setPositions({{0, 0, 0}, {0, 1, 2}});
  line.setStartWidth(0.3f);
  line.setEndWidth(0.05f);
  line.setStartColor({1, 1, 0, 1});
  line.setEndColor({0, 1, 1, 0});
  line.setUseWorldSpace(false);
  line.setLoop(true);
  auto& ps = original.addComponent<ParticleSystem>();
  ps.main.duration = 2;
  ps.main.looping = false;
  ps.main.startLifetime = ParticleRange::between(1, 2);
  ps.main.startSpeed = ParticleRange::constant(3);
  ps.main.startSize = ParticleRange::constant(0.2f);
  ps.main.startColor = ParticleStartColor::among({{1, 0, 0, 1}, {0, 0, 1, 1}});
  ps.main.gravityModifier = 0.5f;
  ps.main.simulationSpace = ParticleSpace::World;
  ps.main.playOnAwake = false;
  ps.main.maxParticles = 12;
  ps.emission.enabled = false;
  ps.emission.rateOverTime = 4;
  ps.emission.bursts = {{0.5f, 9, 3, 0.1f}};
  ps.shape.shape = ParticleShape::Sphere;
  ps.shape.angle = 10;
  ps.shape.radius = 0.25f;

  SceneObject& clone = world.instantiate(original);
  const auto* c = clone.getComponent<Camera>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->fieldOfView(), 35);
  EXPECT_FLOAT_EQ(c->aspect(), 0.75f);
  EXPECT_FLOAT_EQ(c->nearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(c->farClipPlane(), 50);
  EXPECT_FLOAT_EQ(c->depth(), 3);
  EXPECT_EQ(c->clearFlags(), CameraClear::DepthOnly);
  EXPECT_EQ(c->backgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(c->cullingMask(), 0x0FU);
  EXPECT_EQ(c->targetTexture(), &target);
  EXPECT_EQ(clone.getComponent<MeshFilter>()->mesh(), &mesh);
  EXPECT_EQ(clone.getComponent<MeshRenderer>()->sharedMaterial(), &material);
  EXPECT_EQ(clone.getComponent<MeshRenderer>()->sortingOrder(), 7);
  const auto* s = clone.getComponent<SpriteRenderer>();
  EXPECT_EQ(s->sprite(), &sprite);
  EXPECT_EQ(s->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(s->flipX());
  EXPECT_TRUE(s->flipY());
  const auto* l = clone.getComponent<LineRenderer>();
  EXPECT_EQ(l->positions(), line.positions());
  EXPECT_FLOAT_EQ(l->startWidth(), 0.3f);
  EXPECT_FLOAT_EQ(l->endWidth(), 0.05f);
  EXPECT_EQ(l->startColor(), (Color{1, 1, 0, 1}));
  EXPECT_EQ(l->endColor(), (Color{0, 1, 1, 0}));
  EXPECT_FALSE(l->useWorldSpace());
  EXPECT_TRUE(l->loop());
  const auto* p = clone.getComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(p->main.duration, 2);
  EXPECT_FALSE(p->main.looping);
  EXPECT_FLOAT_EQ(p->main.startLifetime.max, 2);
  EXPECT_FLOAT_EQ(p->main.startSpeed.min, 3);
  EXPECT_FLOAT_EQ(p->main.startSize.min, 0.2f);
  EXPECT_EQ(p->main.startColor.colors, ps.main.startColor.colors);
  EXPECT_FLOAT_EQ(p->main.gravityModifier, 0.5f);
  EXPECT_EQ(p->main.simulationSpace, ParticleSpace::World);
  EXPECT_FALSE(p->main.playOnAwake);
  EXPECT_EQ(p->main.maxParticles, 12);
  EXPECT_FALSE(p->emission.enabled);
  EXPECT_FLOAT_EQ(p->emission.rateOverTime, 4);
  ASSERT_EQ(p->emission.bursts.size(), 1U);
  EXPECT_EQ(p->emission.bursts[0].count, 9);
  EXPECT_EQ(p->emission.bursts[0].cycles, 3);
  EXPECT_FLOAT_EQ(p->emission.bursts[0].interval, 0.1f);
  EXPECT_FLOAT_EQ(p->emission.bursts[0].time, 0.5f);
  EXPECT_EQ(p->shape.shape, ParticleShape::Sphere);
  EXPECT_FLOAT_EQ(p->shape.angle, 10);
  EXPECT_FLOAT_EQ(p->shape.radius, 0.25f);
}

TEST(RenderComponents, AreKnownToSceneDataByName) {
  registerRenderTypes();
  for (const char* name : {"Camera", "MeshFilter", "MeshRenderer", "SpriteRenderer", "LineRenderer", "ParticleSystem",
                           "ParticleSystemRenderer", "Texture", "RenderTexture", "Sprite", "Mesh", "Material"}) {
    const TypeInfo* type = TypeRegistry::find(name);
    ASSERT_NE(type, nullptr) << name;
    ASSERT_TRUE(type->create) << name;
    EXPECT_EQ(type->create()->typeInfo().name, name);
  }
  EXPECT_TRUE(TypeRegistry::find("MeshRenderer")->isA(typeOf<Renderer>()));
}

}  // namespace
}  // namespace engine
