#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
//
//   obj.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(PrimitiveType::Box));
//   obj.addComponent<MeshRenderer>().setSharedMaterial(&stone);
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)

public:
  Mesh* mesh() const { return mesh_.get(); }
  void setMesh(Mesh* mesh) { mesh_ = mesh; }

  static void describe(TypeBuilder<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh_); }

private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
