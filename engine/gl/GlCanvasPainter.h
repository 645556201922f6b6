#pragma once
// Draws the interface over the screen: every enabled root canvas from the lowest sorting
// order up, and inside each, in hierarchy order, each enabled Image on an active object as
// one quad of its shown rectangle, in its shown colour, textured by the shown sprite when
// that sprite's texture holds pixels. Overlay canvases are laid out in screen pixels;
// camera canvases are projected through their camera. Text is not drawn yet.
#include "engine/gl/GlProgram.h"
#include "engine/math/Types.h"

namespace engine {

class Canvas;
class GlTextures;
class Image;
class RenderTexture;
class Transform;
class World;

class GlCanvasPainter {
public:
  GlCanvasPainter();
  ~GlCanvasPainter();
  GlCanvasPainter(const GlCanvasPainter&) = delete;
  GlCanvasPainter& operator=(const GlCanvasPainter&) = delete;

  void paint(World& world, RenderTexture& screen, GlTextures& textures);

private:
  void paintBranch(Transform& node, const Mat4& viewProjection, GlTextures& textures);
  void paintImage(Image& image, const Mat4& viewProjection, GlTextures& textures);

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace engine
