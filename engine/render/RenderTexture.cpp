/*
 * Stores a texture's size and its placement on the display; a display size of zero makes the
 * getters fall back to the picture's own size.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, bool isScreen) : isScreen_(isScreen) { setSizeOnly(width, height); }

void RenderTexture::setSize(int width, int height) { setSizeOnly(width, height); }

void RenderTexture::setPlacement(int originX, int originY, int displayWidth, int displayHeight) {
  originX_ = originX;
  originY_ = originY;
  displayWidth_ = displayWidth;
  displayHeight_ = displayHeight;
}

}  // namespace engine
