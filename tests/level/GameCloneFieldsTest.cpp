// Every component type that scene data can name keeps every listed field through a clone
// (levels are clones of their templates): the test walks each type's listing, sets every
// field away from its default, clones, and compares field by field.
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "level/WispTypes.h"
#include "support/VariedFields.h"

namespace {

TEST(GameComponents, CloneWithEveryListedField) {
  registerWispTypes();
  engine::World world;
  engine::AssetStore assets;
  testing_support::VariedFields varied(world, assets);
  engine::SceneObject& original = world.createTemplate("Thing");
  std::size_t types = 0;
  for (const engine::TypeInfo* type : engine::TypeRegistry::all()) {
    if (!type->isA(engine::typeOf<engine::Component>()) || !type->create || type == &engine::typeOf<engine::Transform>()) continue;
    engine::SceneObject& holder = world.createTemplate(type->name);
    holder.transform().setParent(&original.transform(), false);
    engine::Component& c = holder.addComponent(*type);
    EXPECT_EQ(varied.vary(c), std::vector<std::string>{}) << type->name << ": fields the walk could not change";
    ++types;
  }
  EXPECT_GT(types, 40U) << "the game's and the engine's components are registered";

  engine::SceneObject& clone = world.instantiate(original);
  ASSERT_EQ(clone.transform().childCount(), original.transform().childCount());
  for (std::size_t i = 0; i < original.transform().childCount(); ++i) {
    const auto& from = original.transform().child(i)->object().components();
    const auto& to = clone.transform().child(i)->object().components();
    ASSERT_EQ(to.size(), from.size());
    for (std::size_t k = 1; k < from.size(); ++k)
      for (const engine::FieldInfo* f : from[k]->typeInfo().allFields())
        EXPECT_EQ(f->write(to[k].get()), f->write(from[k].get())) << from[k]->typeInfo().name << "." << f->name;
  }
}

}  // namespace
