#pragma once
// The interface painter's two programs, GLSL ES 3.00 (the browser's WebGL2 runs them too).
// Both read the painter's vertices: position (location 0, canvas space already placed in
// the world), texture coordinates (1) and colour (2), with uViewProjection and uTexture.
// - Image: the texture times the vertex colour.
// - Text: the texture is a distance-field font atlas (red channel); the glyph's outline is
//   at uEdge, smoothed over about one screen pixel whatever the size it is drawn at.
namespace engine {

struct GlUiShaders {
  static const char* const kVertex;
  static const char* const kImageFragment;
  static const char* const kTextFragment;
};

}  // namespace engine
