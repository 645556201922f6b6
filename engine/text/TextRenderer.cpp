/*
 * Keeps one pointer for the whole program to the active renderer; install() swaps it, and
 * current() reads it on each call, using a monospace renderer while it is null.
 */
#include "engine/text/TextRenderer.h"

#include "engine/text/MonospaceTextRenderer.h"

namespace engine {

namespace {
const TextRenderer*& installed() {
  static const TextRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

const FontAtlas* TextRenderer::atlas(std::string_view) const { return nullptr; }

const TextRenderer& TextRenderer::current() {
  static const MonospaceTextRenderer standIn;
  const TextRenderer* renderer = installed();
  return renderer != nullptr ? *renderer : standIn;
}

const TextRenderer* TextRenderer::install(const TextRenderer* renderer) {
  const TextRenderer* previous = installed();
  // Only the address is kept, so the renderer must live until it is replaced.
  installed() = renderer;
  return previous;
}

}  // namespace engine
