#pragma once
// The look of one of a level's decorations: one drawn part, the mesh, material and size of
// the template it shows. Shown again when the theme changes, with the new theme's template
// for its variant.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class DecorationLook final : public engine::Component {
  ENGINE_COMPONENT(DecorationLook, engine::Component)

public:
  // Draws the decoration with `mesh` and `material` at `size` across; `style` names the
  // template, so that showing the same again changes nothing.
  void show(const std::string& style, engine::Mesh& mesh, engine::Material& material, float size);
  const std::string& style() const { return style_; }

  static void describe(engine::TypeBuilder<DecorationLook>&) {}

private:
  engine::Ref<engine::Transform> part_;
  std::string style_;
};
