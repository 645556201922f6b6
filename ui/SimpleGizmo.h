#pragma once
// A designer's marker: a coloured box of `size`, in its object's own space and centred on
// it, drawn in the designer guides (engine/guides/Guides.h) and nowhere else.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/guides/Guides.h"
#include "engine/math/Color.h"

class SimpleGizmo final : public engine::Component {
  ENGINE_COMPONENT(SimpleGizmo, engine::Component)

public:
  engine::Color color = engine::Color::white();
  engine::Vec3 size{1.0f, 1.0f, 1.0f};

  void onDrawGuides(engine::Guides& guides) const override {
    guides.setMatrix(transform().localToWorldMatrix());
    guides.setColor(color);
    guides.solidBox(engine::Vec3{0.0f}, size);
  }

  static void describe(engine::TypeBuilder<SimpleGizmo>& t) {
    t.field("color", &SimpleGizmo::color).field("size", &SimpleGizmo::size);
  }
};
