#pragma once
// Draws the mesh of the MeshFilter on its object with its material, placed by the object's
// transform. Without a mesh filter, a mesh or a valid mesh it draws nothing.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

public:
  MeshRenderer() = default;
  // The mesh it would draw now, or null.
  Mesh* mesh() const {
    const MeshFilter* filter = getComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh() : nullptr;
  }

  static void describe(TypeBuilder<MeshRenderer>&) {}
};

}  // namespace engine
