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

  static void describe(TypeBuilder<RenderTexture>&) {}

private:
  bool isScreen_ = false;
};

}  // namespace engine
