#pragma once
// Marks one of a level's decorations (DecorationScatter.h): the looks draw it with one of the
// theme's decoration templates, the variant counted round their number. It does nothing in
// play and has no body: nothing collides with it and nothing sees it.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class LevelDecoration final : public engine::Component {
  ENGINE_COMPONENT(LevelDecoration, engine::Component)

public:
  int variant = 0;

  static void describe(engine::TypeBuilder<LevelDecoration>& t) { t.field("variant", &LevelDecoration::variant); }
};
