#pragma once
// Shows a box collider's volume in the designer guides (engine/guides/Guides.h): a
// coloured box at the collider's centre with its size, in its object's own space. The
// running game has no selection, so one drawn only for the selected object
// (OnSelectedOnly) never shows there; without a collider it draws nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/guides/Guides.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"

class BoxColliderGizmo final : public engine::Component {
  ENGINE_COMPONENT(BoxColliderGizmo, engine::Component)

public:
  engine::Color color = engine::Color::white();
  bool OnSelectedOnly = false;

  void onDrawGuides(engine::Guides& guides) const override {
    if (OnSelectedOnly || !boxCollider) return;
    guides.setMatrix(transform().localToWorldMatrix());
    guides.setColor(color);
    guides.solidBox(boxCollider->center, boxCollider->size);
  }

  static void describe(engine::TypeBuilder<BoxColliderGizmo>& t) {
    t.field("boxCollider", &BoxColliderGizmo::boxCollider)
        .field("color", &BoxColliderGizmo::color)
        .field("OnSelectedOnly", &BoxColliderGizmo::OnSelectedOnly);
  }

private:
  engine::Ref<engine::BoxCollider> boxCollider;
};
