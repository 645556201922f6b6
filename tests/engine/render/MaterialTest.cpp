/*
 * Checks how a material looks up its properties and how renderers move from a shared material to a
 * copy of their own. The plain tests build materials over the shader from glowShader(), so a read
 * shows either a stored value or a shader default. The fixture points two renderers at one shared
 * material and runs a frame, so a change made through one can be checked against the other.
 * Destroyed objects go only when the world runs its next frame, so tests of lifetime call
 * world.frame() before they expect anything gone.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The float, int, colour and vector get defaults other than zero, so a default can be told from
// the zero an unknown name reads as. Materials are given only the raw pointer, so each test keeps
// the returned owner in scope while it reads through them.
std::unique_ptr<Shader> glowShader() {
  ShaderProperty glow{"_Glow", ShaderPropertyType::Float};
  glow.floatValue = 0.5f;
  ShaderProperty steps{"_Steps", ShaderPropertyType::Int};
  steps.intValue = 4;
  ShaderProperty tint{"_Color", ShaderPropertyType::Color};
  tint.colorValue = {1, 0, 0, 1};
  ShaderProperty offset{"_Offset", ShaderPropertyType::Vector};
  offset.vectorValue = {1, 2, 3, 4};
  ShaderProperty mainTex{"_MainTex", ShaderPropertyType::Texture};
  return std::make_unique<Shader>("Test/Glow", std::vector<ShaderProperty>{glow, steps, tint, offset, mainTex});
}

TEST(Material, ReadsTheShaderDefaultsUntilAValueIsSetAndKeepsValuesOfUndeclaredNames) {
  auto shader = glowShader();
  Material m(shader.get());
  EXPECT_EQ(m.shader(), shader.get());
  EXPECT_FLOAT_EQ(m.getFloat("_Glow"), 0.5f);
  EXPECT_EQ(m.getInt("_Steps"), 4);
  EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.getVector("_Offset"), (Vec4{1, 2, 3, 4}));
  EXPECT_EQ(m.mainTexture(), nullptr);

  Texture mask(2, 2);
  m.setFloat("_Glow", 2.0f);
  m.setInt("_Steps", -3);
  m.setColor({0, 1, 0, 0.5f});
  m.setVector("_Offset", {0, 0, 1, 0});
  // _MaskTex is not among the shader's five properties, so hasProperty can be true for it only
  // through the value stored here.
  m.setTexture("_MaskTex", &mask);
  EXPECT_FLOAT_EQ(m.getFloat("_Glow"), 2.0f);
  EXPECT_EQ(m.getInt("_Steps"), -3);
  EXPECT_EQ(m.getColor("_Color"), (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(m.getVector("_Offset"), (Vec4{0, 0, 1, 0}));
  EXPECT_EQ(m.getTexture("_MaskTex"), &mask);
  EXPECT_TRUE(m.hasProperty("_MaskTex")) << "set on the material";
  EXPECT_TRUE(m.hasProperty("_Steps")) << "declared by the shader";

  // A name nobody declared: stored, read back, no error; unknown reads give zero.
  LogCapture log;
  m.setFloat("_NotInShader", 7.0f);
  EXPECT_FLOAT_EQ(m.getFloat("_NotInShader"), 7.0f);
  EXPECT_FLOAT_EQ(m.getFloat("_Never"), 0.0f);
  // _Glow holds the float 2.0 by now, yet an int read gives 0 and not 2: no value is converted
  // between kinds.
  EXPECT_EQ(m.getInt("_Glow"), 0) << "kinds are kept apart";
  EXPECT_EQ(log.count(LogLevel::Error), 0U);

  // A destroyed texture reads as none.
  {
    Texture gone(1, 1);
    m.setTexture("_Gone", &gone);
  }
  // The texture has left its scope while the material still has an entry for it, so the read must
  // notice the destruction and not hand back a dangling address.
  EXPECT_EQ(m.getTexture("_Gone"), nullptr);
}

TEST(Material, CloneCopiesShaderAndValuesAndThenGoesItsOwnWay) {
  auto shader = glowShader();
  Material original(shader.get());
  original.setName("Stone");
  // 3.0 differs from the shader's default of 0.5, so the copy can show it only if stored values
  // are cloned along with the shader.
  original.setFloat("_Glow", 3.0f);
  auto copy = original.clone();
  EXPECT_EQ(copy->name(), "Stone (Instance)");
  EXPECT_EQ(copy->shader(), shader.get());
  EXPECT_FLOAT_EQ(copy->getFloat("_Glow"), 3.0f);
  copy->setFloat("_Glow", 9.0f);
  EXPECT_FLOAT_EQ(original.getFloat("_Glow"), 3.0f);
}

TEST(Material, NamesItsShaderInDesignerDataAndFindsItInTheSharedLibrary) {
  // The material is handed no library, so the shader has to be in the shared one before the field
  // is read by name.
  ShaderLibrary::shared().add(std::make_unique<Shader>("Test/ByName", std::vector<ShaderProperty>{
                                                                          {"_Speed", ShaderPropertyType::Float, 1.5f}}));
  Material m;
  m.setName("FromData");
  const FieldInfo* field = typeOf<Material>().findField("shader");
  ASSERT_NE(field, nullptr);
  // Resolves no reference and drops reported problems, so a successful read shows that the shader
  // name is handled without looking up an object.
  struct NoReader final : DataReader {
    EngineObject* resolve(const Json&, const TypeInfo*, const std::string&) override { return nullptr; }
    void problem(const std::string&, const std::string&) override {}
  } reader;
  ASSERT_TRUE(field->read(&m, Json("Test/ByName"), reader, "/shader"));
  EXPECT_FLOAT_EQ(m.getFloat("_Speed"), 1.5f);

  LogCapture log;
  // An unknown shader name is not a failed read: the field accepts the text, and the miss shows as
  // a null shader and logged errors.
  ASSERT_TRUE(field->read(&m, Json("Test/Missing"), reader, "/shader"));
  EXPECT_EQ(m.shader(), nullptr);
  // The repeated call must add no log line, so the count below stays at 2 however often the shader
  // is asked for.
  EXPECT_EQ(m.shader(), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "Test/Missing"), 2U)
      << "the library's line and the material's line, once: " << log.lines().size();
}

// Members are built in the order declared and destroyed in reverse, so their order matters. The
// world goes first, taking its renderers while the materials they point at and the shader still
// exist.
class RendererMaterialTest : public ::testing::Test {
protected:
  std::unique_ptr<Shader> shader = glowShader();
  AssetStore assets;
  // The lambda runs while the fixture is being built and uses shader and assets, so this member
  // must stay below both. A glow of 1.0 against the shader default of 0.5 lets tests tell a copied
  // value from a default.
  Material& shared = [this]() -> Material& {
    Material& m = assets.create<Material>("Shared");
    m.setShader(shader.get());
    m.setFloat("_Glow", 1.0f);
    return m;
  }();
  World world;
  MeshRenderer& a = world.createObject("A").addComponent<MeshRenderer>();
  MeshRenderer& b = world.createObject("B").addComponent<MeshRenderer>();

  void SetUp() override {
    a.setSharedMaterial(&shared);
    b.setSharedMaterial(&shared);
    world.frame();
  }
};

TEST_F(RendererMaterialTest, OwnMaterialIsMadeOnFirstAccessAndLeavesTheSharedOneAlone) {
  Material* own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);
  EXPECT_EQ(a.material(), own) << "made once";
  EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws with its own copy";
  EXPECT_FLOAT_EQ(own->getFloat("_Glow"), 1.0f) << "starts with the shared values";

  own->setFloat("_Glow", 5.0f);
  EXPECT_FLOAT_EQ(shared.getFloat("_Glow"), 1.0f);
  // The switch to an own copy belongs to one renderer: b, given the same shared material, still
  // points at it and reads 1.0.
  EXPECT_EQ(b.sharedMaterial(), &shared);
  EXPECT_FLOAT_EQ(b.sharedMaterial()->getFloat("_Glow"), 1.0f);

  // Replacing the material and asking again gives a copy of the new one.
  Material& theme = assets.create<Material>("Theme");
  theme.setShader(shader.get());
  theme.setFloat("_Glow", 8.0f);
  // Assigning a material drops the earlier copy. The next material() call therefore clones the
  // theme and reads 8.0, where a kept copy would still read 5.0.
  a.setSharedMaterial(&theme);
  EXPECT_EQ(a.sharedMaterial(), &theme);
  EXPECT_FLOAT_EQ(a.material()->getFloat("_Glow"), 8.0f);
  EXPECT_FLOAT_EQ(theme.getFloat("_Glow"), 8.0f);
}

TEST_F(RendererMaterialTest, OwnMaterialLivesAsLongAsItsRenderer) {
  // A Ref turns false once its target is destroyed, which a raw pointer could not show.
  Ref<Material> own = a.material();
  world.destroy(a.object());
  EXPECT_TRUE(own) << "until the end of the frame";
  world.frame();
  EXPECT_FALSE(own);
}

TEST_F(RendererMaterialTest, AClonedRendererGetsACopyOfItsOriginalsOwnMaterial) {
  // Calling material() before the clone is made gives the original a copy of its own. The value
  // 4.0 then tells that copy from the shared material, which stays at 1.0.
  a.material()->setFloat("_Glow", 4.0f);
  SceneObject& clone = world.instantiate(a.object());
  auto* cloned = clone.getComponent<MeshRenderer>();
  ASSERT_NE(cloned, nullptr);
  ASSERT_NE(cloned->sharedMaterial(), nullptr);
  EXPECT_NE(cloned->sharedMaterial(), a.sharedMaterial());
  EXPECT_FLOAT_EQ(cloned->sharedMaterial()->getFloat("_Glow"), 4.0f);
  cloned->material()->setFloat("_Glow", 6.0f);
  EXPECT_FLOAT_EQ(a.material()->getFloat("_Glow"), 4.0f);
  // If the clone merely pointed at the original's own material, that material would go with the
  // original here and the check below would find null.
  world.destroy(a.object());
  world.frame();
  ASSERT_NE(cloned->sharedMaterial(), nullptr) << "keeps its look when the original goes";
  EXPECT_FLOAT_EQ(cloned->sharedMaterial()->getFloat("_Glow"), 6.0f);
}

TEST(Renderer, WithoutAMaterialStillGivesAnOwnMaterial) {
  World world;
  auto& s = world.createObject("S").addComponent<SpriteRenderer>();
  EXPECT_EQ(s.sharedMaterial(), nullptr);
  Material* own = s.material();
  ASSERT_NE(own, nullptr);
  own->setFloat("_Progress", 1.0f);
  // The second call must return the material made by the first: a fresh one would read _Progress
  // as 0.
  EXPECT_FLOAT_EQ(s.material()->getFloat("_Progress"), 1.0f);
}

}  // namespace
}  // namespace engine
