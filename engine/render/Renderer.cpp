#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

Renderer::~Renderer() = default;

bool Renderer::hasOwnMaterial() const { return ownMaterial_ && sharedMaterial_.get() == ownMaterial_.get(); }

Material* Renderer::material() {
  if (hasOwnMaterial()) return ownMaterial_.get();
  std::unique_ptr<Material> copy;
  if (const Material* shared = sharedMaterial_.get()) {
    copy = shared->clone();
  } else {
    copy = std::make_unique<Material>();
    copy->setName("Default-Material (Instance)");
  }
  copy->setOwner(id());
  ownMaterial_ = std::move(copy);
  sharedMaterial_ = ownMaterial_.get();
  return ownMaterial_.get();
}

void Renderer::onCreate() {
  // A clone starts pointing at its original's own copy; it takes a copy of its own, so
  // that changing one does not change the other, and it keeps its look when the original
  // goes.
  const Material* shared = sharedMaterial_.get();
  if (shared != nullptr && !shared->owner().isNull() && shared->owner() != id()) material();
}

void Renderer::onEnable() { world().service<RenderService>().addRenderer(*this); }
void Renderer::onDisable() { world().service<RenderService>().removeRenderer(*this); }

}  // namespace engine
