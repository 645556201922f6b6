#pragma once
// A picture that the GPU draws into: a camera's rendered picture, an intermediate of the
// after-render passes, the screen itself, or a designer's target texture for a camera.
// It is a Texture (so it can be a material's texture property, e.g. "_MainTex"), but its
// pixels live with the graphics backend; pixels() stays empty unless a backend reads
// them back.
//
//   RenderTexture target(512, 512);
//   camera.setTargetTexture(&target);   // the camera now draws there instead of the screen
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
  ENGINE_ASSET(RenderTexture, Texture)

public:
  RenderTexture() = default;
  RenderTexture(int width, int height, bool isScreen = false);

  // A new size; the content becomes undefined. Negative sizes are refused.
  void setSize(int width, int height);
  // The back buffer that is shown, as opposed to an off-screen picture.
  bool isScreen() const { return isScreen_; }

  // For the screen: where the game's picture lies on the display (its bottom-left corner,
  // pixels from the display's) and the display's size, when the game takes only a band
  // of it (see engine/input/Letterbox.h). By default the picture is the whole display.
  void setPlacement(int originX, int originY, int displayWidth, int displayHeight);
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  int displayWidth() const { return displayWidth_ > 0 ? displayWidth_ : width(); }
  int displayHeight() const { return displayHeight_ > 0 ? displayHeight_ : height(); }
  bool placedInDisplay() const {
    return originX_ != 0 || originY_ != 0 || displayWidth() != width() || displayHeight() != height();
  }

  static void describe(TypeBuilder<RenderTexture>&) {}

private:
  bool isScreen_ = false;
  int originX_ = 0;
  int originY_ = 0;
  int displayWidth_ = 0;
  int displayHeight_ = 0;
};

}  // namespace engine
