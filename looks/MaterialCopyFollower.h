#pragma once
// Keeps renderers that an effect gave their own material copy (a glow, a dissolve) in the
// colours of the material they were copied from: when that shared material changes (a new
// theme repaints it), its colour is taken into the copy, whose effect values stay.
//
//   object.addComponent<MaterialCopyFollower>().follow(renderer);   // before the copy is made
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class MaterialCopyFollower final : public engine::Component {
  ENGINE_COMPONENT(MaterialCopyFollower, engine::Component)

public:
  // Follows the material the renderer draws with now; one without a material is left out.
  void follow(engine::MeshRenderer& renderer);

  void onLateFrame() override;
  static void describe(engine::TypeBuilder<MaterialCopyFollower>&) {}

private:
  struct Followed {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Material> source;
    std::uint64_t revision = 0;
  };
  std::vector<Followed> followed_;
};
