/*
 * Sends full-screen draws to whichever backend is in force: the innermost BackendScope's, else
 * that of the current world's RenderService, else a shared null backend. Both draws refuse a
 * picture used as its own destination before the material or backend is touched.
 */
#include "engine/render/Graphics.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/NullGraphicsBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Not owned: the backend must outlive its scope, and scopes must end in reverse order, as each
// restores what it found.
GraphicsBackend* gScoped = nullptr;

bool samePicture(const Texture& source, const RenderTexture& destination) {
  if (&source != &destination) return false;
  Log::error("full-screen draw refused: '" + source.name() + "' is both its source and its destination");
  return true;
}
}  // namespace

Graphics::BackendScope::BackendScope(GraphicsBackend& backend) : previous_(gScoped) { gScoped = &backend; }
Graphics::BackendScope::~BackendScope() { gScoped = previous_; }

GraphicsBackend& Graphics::backend() {
  if (gScoped != nullptr) return *gScoped;
  if (World* world = World::current()) {
    if (RenderService* service = world->findService<RenderService>()) return service->backend();
  }
  // Built on the first call that finds no other backend, then reused.
  static NullGraphicsBackend none;
  return none;
}

void Graphics::blit(const Texture& source, RenderTexture& destination, Material* material) {
  if (samePicture(source, destination)) return;
  if (material == nullptr) {
    backend().copy(source, destination);
    return;
  }
  // A full-screen pass reads its picture as the main texture.
  material->setMainTexture(const_cast<Texture*>(&source));
  backend().blit(source, destination, *material);
}

void Graphics::copy(const Texture& source, RenderTexture& destination) {
  if (samePicture(source, destination)) return;
  backend().copy(source, destination);
}

}  // namespace engine
