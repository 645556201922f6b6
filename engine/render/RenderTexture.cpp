#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, bool isScreen) : isScreen_(isScreen) { setSizeOnly(width, height); }

void RenderTexture::setSize(int width, int height) { setSizeOnly(width, height); }

}  // namespace engine
