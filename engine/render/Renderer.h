#pragma once
// What all drawn components share: an enabled flag (the component's own), a material, and
// a sorting order. Mesh, sprite, line and particle renderers derive from it.
//
//   renderer.setSharedMaterial(&themeMaterial);   // swap the material (drops nothing else)
//   renderer.material()->setFloat("_Glow", 2);    // this renderer's own copy, made on first
//                                                 // use: others sharing the material keep
//                                                 // their look
//   renderer.sharedMaterial();                    // the material drawn with (after
//                                                 // material(), the own copy)
//
// The own copy lives as long as the renderer (or until a new shared material replaces it
// and a new copy is asked for). A clone of a renderer that had its own copy starts with a
// copy of that copy, so the two never share one.
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
  ENGINE_COMPONENT(Renderer, Component)

public:
  ~Renderer() override;

  Material* sharedMaterial() const { return sharedMaterial_.get(); }
  void setSharedMaterial(Material* material) { sharedMaterial_ = material; }
  // The renderer's own copy of its material, made from the shared one on first access
  // (an empty material when there is none). Never null.
  Material* material();
  // Replaces the material, as setSharedMaterial does.
  void setMaterial(Material* material) { setSharedMaterial(material); }
  bool hasOwnMaterial() const;

  // Lower orders draw first; ties keep the service's order.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Renderer>& t) {
    t.field("material", &Renderer::sharedMaterial_).field("sortingOrder", &Renderer::sortingOrder_);
  }

protected:
  Renderer() = default;

private:
  Ref<Material> sharedMaterial_;
  std::unique_ptr<Material> ownMaterial_;
  int sortingOrder_ = 0;
};

}  // namespace engine
