#pragma once
// Draws the interface over the screen, after the last camera.
//
// What: every enabled root canvas from the lowest sorting order up (equal orders in
// hierarchy order), and inside each, in hierarchy order (parents before children, later
// siblings on top), on every active object:
// - an enabled Image: its shown rectangle (all of it, or the filled part of a filled
//   image, with the same part of its sprite) in its shown colour, which carries the tint a
//   button puts on it for its state; textured by the shown sprite's region when that
//   sprite's texture holds pixels, plain otherwise;
// - an enabled Text label: its glyphs, placed as the label lays them out (Text::layout: its
//   rectangle, size or best fit, alignment, wrapping and truncation), drawn from the font
//   atlas with the distance-field program in the label's colour.
// An image with a material of its own is drawn through that material's shader, its values
// as uniforms and the shown sprite's texture (or white) as "_MainTex"; such a shader takes
// the interface's vertices (location 0 the position, a vec3; 1 the texture coordinates; 2
// the colour) and "uViewProjection", like the shaders in data/shaders/Wisp/Interface*.
// Without a material, or when its shader has no GLSL or does not build, the default
// interface program draws it. An object's image is drawn before its label. A switched-off canvas inside a canvas hides
// everything below it. Everything is alpha blended, without depth.
//
// The landscape note: when the game's picture is a band of a landscape display (see
// engine/input/Letterbox.h) and the interface has a note for it (UiService::
// setLandscapeNote), the note is drawn in white in the middle of each side bar, wrapped
// and sized to fit the bar.
//
// Where: overlay canvases are laid out in screen pixels (the canvas scales itself to stay
// 812 units high), mapped onto the game's picture (the whole target, or the screen's band
// of the display); camera canvases are projected through
// their camera.
//
// Fonts: labels are drawn with the installed text renderer's fonts, so that measuring and
// drawing agree. When none with fonts is installed (the monospace stand-in answers), the
// painter loads the game's fonts (FontLoader: data/fonts/*.atlas, else the TTF baked) and
// installs them for as long as it lives. Without any font, labels are not drawn.
//
// Draw calls: quads are batched; a batch ends when the program, the texture or the canvas
// changes, so a panel of images sharing a texture is one call and each label one more.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gl/GlFrameStatistics.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextAtlas.h"
#include "engine/gl/GlUiBatch.h"
#include "engine/math/Types.h"

namespace engine {

class FontTextRenderer;
class GlTextures;
class Image;
class Material;
class RenderTexture;
class Text;
class TextRenderer;
class Transform;
class World;

class GlCanvasPainter {
public:
  GlCanvasPainter();
  ~GlCanvasPainter();
  GlCanvasPainter(const GlCanvasPainter&) = delete;
  GlCanvasPainter& operator=(const GlCanvasPainter&) = delete;

  void paint(World& world, RenderTexture& screen, GlTextures& textures);
  // Asks the driver how the interface's own programs compiled (see GlProgram: once each).
  void settlePrograms() const;

  // What the last paint submitted (draw calls and triangles; font atlas uploads).
  const GlFrameStatistics& statistics() const { return statistics_; }
  // The fonts the painter loaded and installed; null when a renderer with fonts was
  // already installed or no font could be read.
  const FontTextRenderer* ownFonts() const { return fonts_.get(); }

private:
  void paintBranch(Transform& node, bool isRoot, GlTextures& textures);
  void paintImage(Image& image, GlTextures& textures);
  void paintText(Text& text);
  // The program of an image material's shader; null when it has none that builds.
  const GlProgram* programOf(const Material& material);
  void paintLandscapeNote(const std::string& note, const RenderTexture& screen);

  GlProgram imageProgram_;
  GlProgram textProgram_;
  GlUiBatch batch_;
  std::unordered_map<std::uint64_t, GlProgram> materialPrograms_;  // by shader
  GlTextAtlas atlases_;
  std::unique_ptr<FontTextRenderer> fonts_;
  const TextRenderer* previousRenderer_ = nullptr;
  GlFrameStatistics statistics_;
};

}  // namespace engine
