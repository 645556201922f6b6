/*
 * Projects guide shapes to screen pixels on the CPU and submits them as coloured quads through one
 * shared batch. Paint sets up the overlay state, then draws see-through box faces, then line
 * segments, then labels, so later kinds blend over earlier ones. Segments are cut at the near
 * plane before projection, while faces and labels too close to the camera are dropped whole. The
 * white texture fetched at the start of a paint serves both faces and lines, so their colour comes
 * from the vertices alone.
 */
#include "engine/gl/GlGuidePainter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/GlOverlayPass.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/GlUiShaders.h"
#include "engine/guides/Guides.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {

GlUiBatch::Vertex vertex(const Vec2& p, const Color& c) { return {p.x, p.y, 0.0f, 0.0f, 0.0f, c.r, c.g, c.b, c.a}; }

// The part of a segment in front of the camera's near plane, in camera space; false when
// none of it is.
bool clipToNear(Vec3& a, Vec3& b, float nearPlane) {
  // The cut lies 1% beyond the near plane, so rounding on the later trip through world space does
  // not put the end back on it.
  const float limit = nearPlane * 1.01f;
  if (a.z < limit && b.z < limit) return false;
  // Slides the hidden end along the segment to the limit. With a limit of 0.101, ends at z -0.899
  // and 1.101 give a factor of 1.0 / 2.0, so the midpoint becomes the new end. The divisor cannot
  // be zero, since the ends lie on different sides of the limit.
  if (a.z < limit) a = a + (b - a) * ((limit - a.z) / (b.z - a.z));
  else if (b.z < limit) b = b + (a - b) * ((limit - b.z) / (a.z - b.z));
  return true;
}

}  // namespace

GlGuidePainter::GlGuidePainter()
    : imageProgram_("Hidden/GuideLine", GlUiShaders::kVertex, GlUiShaders::kImageFragment),
      textProgram_("Hidden/GuideLabel", GlUiShaders::kVertex, GlUiShaders::kTextFragment) {}

void GlGuidePainter::paint(const Guides& guides, const CameraProjection& camera, RenderTexture& screen,
                           GlTextures& textures) {
  // Reset before the early return, so a paint without shapes reports zeros rather than the
  // previous paint's numbers.
  statistics_ = {};
  batch_.resetCounts();
  const long uploadsBefore = atlases_.uploads();
  if (guides.shapes().empty()) return;
  white_ = textures.builtIn("white");
  // Lives until the function returns: its destructor restores the blend and depth-write state,
  // which must not happen before the last flush.
  const GlOverlayPass pass(screen, textures, batch_);
  const auto width = static_cast<float>(std::max(1, screen.width()));
  const auto height = static_cast<float>(std::max(1, screen.height()));
  // One unit is one pixel with the origin at the bottom left, matching the positions the quads are
  // built from.
  batch_.setView(glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f));
  // Sized by the picture's height, so a phone's many pixels show the same lines as a window.
  const float lineWidth = std::max(1.5f, height / 420.0f);

  batch_.use({&imageProgram_, white_, 0.0f});
  for (const GuideShape& s : guides.shapes()) {
    if (s.kind != GuideKind::SolidBox) continue;
    Color face = s.color;
    face.a *= 1.0f / 3.0f;
    for (const auto& quad : GuideLines::solidFaces(s)) {
      std::array<GlUiBatch::Vertex, 4> v{};
      bool inFront = true;
      for (std::size_t i = 0; i < 4; ++i) {
        const Vec3 p = camera.worldToScreen(quad[i]);
        // One corner at or behind the near plane drops the whole face, as its projection would be
        // meaningless; faces are not cut the way segments are.
        inFront = inFront && p.z > camera.nearPlane();
        v[i] = vertex({p.x, p.y}, face);
      }
      if (inFront) batch_.quad(v);
    }
  }
  segments_.clear();
  for (const GuideShape& s : guides.shapes()) GuideLines::append(s, segments_);
  for (const GuideSegment& s : segments_) segment(s, camera, lineWidth);
  // Submits faces and lines before the label step, which returns early when there is no font.
  batch_.flush();
  labels(guides, camera, std::max(9.0f, height * 0.016f));
  batch_.flush();
  statistics_.drawCalls = batch_.drawCalls();
  statistics_.triangles = batch_.triangles();
  // The atlas counter runs across paints, so the difference is what this paint uploaded.
  statistics_.textureUploads = atlases_.uploads() - uploadsBefore;
}

void GlGuidePainter::segment(const GuideSegment& s, const CameraProjection& camera, float width) {
  Vec3 a = camera.toCamera(s.from);
  Vec3 b = camera.toCamera(s.to);
  if (!clipToNear(a, b, camera.nearPlane())) return;
  // Clipping needs camera space but the projection takes world points, hence the way back.
  const Vec3 pa = camera.worldToScreen(camera.fromCamera(a));
  const Vec3 pb = camera.worldToScreen(camera.fromCamera(b));
  const Vec2 p0{pa.x, pa.y};
  const Vec2 p1{pb.x, pb.y};
  const Vec2 d = p1 - p0;
  const float length = glm::length(d);
  // Written as a negated comparison so that NaN is rejected too. A segment seen end-on has no
  // direction to widen across, and would divide by nearly zero below.
  if (!(length > 1e-4f) || !std::isfinite(length)) return;
  // Perpendicular to the line and half its width long: for d = (10, 0) and width 2 it is (0, 1),
  // giving a quad from one pixel below the line to one above.
  const Vec2 across = Vec2(-d.y, d.x) * (0.5f * width / length);
  batch_.use({&imageProgram_, white_, 0.0f});
  batch_.quad({vertex(p0 - across, s.color), vertex(p1 - across, s.color), vertex(p1 + across, s.color),
               vertex(p0 + across, s.color)});
}

void GlGuidePainter::labels(const Guides& guides, const CameraProjection& camera, float size) {
  const FontAtlas* font = TextRenderer::current().atlas("Default");
  if (font == nullptr) return;
  // The distance value that marks a glyph's outline is stored on a 0 to 255 scale; the batch gets
  // it as a fraction, so 128 becomes about 0.502.
  batch_.use({&textProgram_, atlases_.textureOf(*font), static_cast<float>(font->sdf().onEdge) / 255.0f});
  TextLayoutSettings settings;
  settings.size = size;
  settings.horizontal = TextLayoutSettings::Horizontal::Center;
  settings.vertical = TextLayoutSettings::Vertical::Bottom;
  const Color shadow{0.0f, 0.0f, 0.0f, 0.8f};
  for (const GuideShape& s : guides.shapes()) {
    if (s.kind != GuideKind::Label || s.text.empty()) continue;
    const Vec3 p = camera.worldToScreen(s.from);
    if (!(p.z > camera.nearPlane())) continue;
    // A wide box centred on the point, starting slightly above it. For size 10 at (200, 100) it
    // begins at (-200, 103) and measures 800 by 15, so centring puts the text's middle at x = 200.
    settings.box = {p.x - 40.0f * size, p.y + size * 0.3f, 80.0f * size, size * 1.5f};
    const std::vector<PlacedGlyph> glyphs = TextLayout::place(*font, s.text, settings).glyphs;
    const float offset = std::max(1.0f, size * 0.08f);
    // The shadow goes first so the coloured text covers it. One offset moves it both right and
    // down, since y grows upwards here; the text pass uses 0 and stays in place.
    for (const auto& [colour, dx] : {std::pair{shadow, offset}, std::pair{s.color, 0.0f}})
      for (const PlacedGlyph& g : glyphs) {
        const float x0 = g.quad.x + dx;
        const float x1 = g.quad.xMax() + dx;
        const float y0 = g.quad.yMax() - dx;
        const float y1 = g.quad.y - dx;
        batch_.quad({GlUiBatch::Vertex{x0, y0, 0.0f, g.uv[0], g.uv[1], colour.r, colour.g, colour.b, colour.a},
                     GlUiBatch::Vertex{x1, y0, 0.0f, g.uv[2], g.uv[1], colour.r, colour.g, colour.b, colour.a},
                     GlUiBatch::Vertex{x1, y1, 0.0f, g.uv[2], g.uv[3], colour.r, colour.g, colour.b, colour.a},
                     GlUiBatch::Vertex{x0, y1, 0.0f, g.uv[0], g.uv[3], colour.r, colour.g, colour.b, colour.a}});
      }
  }
}

}  // namespace engine
