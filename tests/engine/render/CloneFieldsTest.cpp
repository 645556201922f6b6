// Cloning copies listed fields only: a designer field missing from a describe() would be
// lost in every clone of a level or template. This clones each component with every listed
// field away from its default, walking the listing rather than restating it.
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
#include "support/VariedFields.h"

namespace engine {
namespace {

TEST(RenderComponents, CloneWithEveryDesignerField) {
  registerRenderTypes();
  World world;
  AssetStore assets;
  testing_support::VariedFields varied(world, assets);
  SceneObject& original = world.createTemplate("Thing");
  for (const char* name : {"Camera", "MeshFilter", "MeshRenderer", "SpriteRenderer", "LineRenderer", "ParticleSystem"}) {
    Component& c = original.addComponent(*TypeRegistry::find(name));
    EXPECT_EQ(varied.vary(c), std::vector<std::string>{}) << name << ": fields the walk could not change";
  }

  SceneObject& clone = world.instantiate(original);
  ASSERT_EQ(clone.components().size(), original.components().size());
  for (std::size_t i = 0; i < original.components().size(); ++i) {
    const Component& from = *original.components()[i];
    const Component& to = *clone.components()[i];
    ASSERT_EQ(&to.typeInfo(), &from.typeInfo());
    for (const FieldInfo* f : from.typeInfo().allFields())
      EXPECT_EQ(f->write(&to), f->write(&from)) << from.typeInfo().name << "." << f->name;
  }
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
