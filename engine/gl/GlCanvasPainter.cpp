/*
 * Turns the world's canvases into batches of coloured, textured quads and adds up what they cost.
 * A paint walks the canvases from the bottom up, gives the batch one view for each, and descends
 * the transform tree, where images and labels become four corners each. Nothing here tests depth,
 * so the order in which quads reach the batch decides what covers what. Text needs a font atlas,
 * from the installed text renderer or from the one this painter loaded, installed and gives back
 * at its end.
 */
#include "engine/gl/GlCanvasPainter.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gl/GlOverlayPass.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/GlUiShaders.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLoader.h"
#include "engine/text/FontTextRenderer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

// A rectangle of the element's local space, placed in the world, with its texture
// coordinates (min corner, max corner) and one colour.
std::array<GlUiBatch::Vertex, 4> corners(const Mat4& toWorld, float x0, float y0, float x1, float y1,
                                         const std::array<float, 4>& uv, const Color& c) {
  // Local z is zero, so an element is flat in its own space; its transform may still tilt it in
  // the world.
  auto at = [&](float x, float y, float u, float v) {
    const Vec4 p = toWorld * Vec4(x, y, 0.0f, 1.0f);
    return GlUiBatch::Vertex{p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
  };
  // The corners run around the rectangle, with uv[1] on the y0 edge and uv[3] on the y1 edge. A
  // caller that needs the texture the other way up swaps y0 and y1.
  return {at(x0, y0, uv[0], uv[1]), at(x1, y0, uv[2], uv[1]), at(x1, y1, uv[2], uv[3]), at(x0, y1, uv[0], uv[3])};
}

// Type infos are compared by address, so this looks for a component whose own type is Canvas. One
// disabled canvas is enough, even beside an enabled one.
bool hasSwitchedOffCanvas(const SceneObject& object) {
  const TypeInfo& canvasType = typeOf<Canvas>();
  for (const auto& c : object.components())
    if (&c->typeInfo() == &canvasType && !c->enabled()) return true;
  return false;
}

}  // namespace

GlCanvasPainter::GlCanvasPainter(ProgramSource programs)
    : imageProgram_("Hidden/InterfaceImage", GlUiShaders::kVertex, GlUiShaders::kImageFragment),
      textProgram_("Hidden/InterfaceText", GlUiShaders::kVertex, GlUiShaders::kTextFragment),
      programs_(std::move(programs)) {
  if (TextRenderer::current().atlas("Default") != nullptr) return;  // fonts are installed already
  FontLoader::Result loaded = FontLoader::load(FontLoader::defaultFolder());
  for (const std::string& line : loaded.notes) Log::info("fonts: " + line);
  for (const std::string& line : loaded.problems) Log::error("fonts: " + line);
  if (!loaded.renderer) {
    Log::error("fonts: no font could be read; interface text is not drawn");
    return;
  }
  fonts_ = std::move(loaded.renderer);
  // The text renderer is handed out as a plain pointer while fonts_ owns it, so it has to be
  // uninstalled before fonts_ goes; the destructor does that.
  previousRenderer_ = TextRenderer::install(fonts_.get());
}

GlCanvasPainter::~GlCanvasPainter() {
  // Gives the previous renderer back, unless someone has installed another since.
  if (fonts_ && &TextRenderer::current() == fonts_.get()) TextRenderer::install(previousRenderer_);
}

void GlCanvasPainter::settlePrograms() const {
  imageProgram_.valid();
  textProgram_.valid();
}

void GlCanvasPainter::paint(World& world, RenderTexture& screen, GlTextures& textures) {
  // Reset before the early returns, so that a frame without an interface reports zeros and not the
  // previous frame's figures.
  statistics_ = {};
  batch_.resetCounts();
  // The atlas counter is not reset here; the difference taken at the end is this paint's share.
  const long uploadsBefore = atlases_.uploads();
  UiService* ui = world.findService<UiService>();
  if (ui == nullptr) return;
  std::vector<Canvas*> canvases = ui->canvasesTopFirst();
  // A positive originX means there is a bar beside the picture. A display of 2000 by 900 with the
  // picture starting at 750 gets the note; one with originX 0 has no room for it.
  const bool note = !ui->landscapeNote().empty() && screen.isScreen() && screen.originX() > 0 &&
                    screen.displayWidth() > screen.displayHeight();
  if (canvases.empty() && !note) return;
  std::reverse(canvases.begin(), canvases.end());  // the bottom one first

  // Lives until paint returns, so it spans the note as well as the canvases.
  const GlOverlayPass pass(screen, textures, batch_);
  for (Canvas* canvas : canvases) {
    // Layout comes first, because the rectangles painted below are read from it.
    canvas->updateLayout();
    Mat4 viewProjection{1.0f};
    if (const Camera* camera = canvas->eventCamera()) {
      const CameraProjection p = camera->projection();
      viewProjection = p.projectionMatrix() * p.worldToCameraMatrix();
    } else {
      // The canvas is laid out in the pixels it covers; those cover the whole target.
      Vec2 display = canvas->displaySize();
      // Written as a negation so that NaN falls back too. The fallback is at least 1 by 1, which
      // keeps the projection below from dividing by zero.
      if (!(display.x > 0.0f && display.y > 0.0f))
        display = {static_cast<float>(std::max(1, screen.width())), static_cast<float>(std::max(1, screen.height()))};
      // The deep near and far range keeps elements that are tilted or moved along z from being
      // clipped.
      viewProjection = glm::ortho(0.0f, display.x, 0.0f, display.y, -1.0e5f, 1.0e5f);
    }
    batch_.setView(viewProjection);
    paintBranch(canvas->transform(), true, textures);
  }
  // The last quads must be drawn before the note changes the viewport and before the counts are
  // read.
  batch_.flush();
  if (note) paintLandscapeNote(ui->landscapeNote(), screen);
  statistics_.drawCalls = batch_.drawCalls();
  statistics_.triangles = batch_.triangles();
  statistics_.textureUploads = atlases_.uploads() - uploadsBefore;
}

// Paints the node's own image and label, then its children, so children cover their parent. An
// inactive object ends the whole branch. The root is not asked about its canvas, since paint chose
// it from the service's list.
void GlCanvasPainter::paintBranch(Transform& node, bool isRoot, GlTextures& textures) {
  SceneObject& object = node.object();
  if (!object.activeInHierarchy()) return;
  if (!isRoot && hasSwitchedOffCanvas(object)) return;
  if (Image* image = exactComponent<Image>(object); image != nullptr && image->enabled()) paintImage(*image, textures);
  if (Text* text = exactComponent<Text>(object); text != nullptr && text->enabled()) paintText(*text);
  for (Transform* child : node.children()) paintBranch(*child, false, textures);
}

void GlCanvasPainter::paintImage(Image& image, GlTextures& textures) {
  const Rect full = image.rectTransform().rect();
  const Rect shown = image.shownRect();
  if (!(shown.width > 0.0f && shown.height > 0.0f)) return;
  const Color c = image.shownColor();
  // A fully transparent image adds no quad, and so cannot break a batch either.
  if (!(c.a > 0.0f)) return;

  std::array<float, 4> uv{0.0f, 0.0f, 1.0f, 1.0f};
  GLuint texture = textures.builtIn("white");
  if (const Sprite* sprite = image.shownSprite(); sprite != nullptr && sprite->texture() != nullptr &&
                                                   sprite->texture()->hasPixels()) {
    texture = textures.textureOf(*sprite->texture());
    const Vec4 r = sprite->uvRect();
    // A filled image shows the same left part of its sprite as of its rectangle.
    const float fill = full.width > 0.0f ? shown.width / full.width : 1.0f;
    // Only the right edge moves. With a region from 0.25 to 0.75 and 50 of 200 units shown, fill
    // is 0.25 and the edge lands at 0.25 + 0.5 * 0.25 = 0.375.
    uv = {r.x, r.y, r.x + (r.z - r.x) * fill, r.w};
  }
  const Material* own = image.material.get();
  const GlProgram* program = own != nullptr ? programOf(*own) : nullptr;
  if (program != nullptr) batch_.use({program, texture, 0.0f, own});
  else batch_.use({&imageProgram_, texture, 0.0f});
  batch_.quad(corners(image.transform().localToWorldMatrix(), shown.xMin(), shown.yMin(), shown.xMax(),
                      shown.yMax(), uv, c));
}

const GlProgram* GlCanvasPainter::programOf(const Material& material) {
  const Shader* shader = material.shader();
  if (shader == nullptr || shader->vertexSource().empty() || shader->fragmentSource().empty()) return nullptr;
  // With a program source the programs are shared with its owner; otherwise the painter compiles
  // and keeps its own, by shader id.
  if (programs_) {
    GlProgram& program = programs_(*shader);
    return program.valid() ? &program : nullptr;
  }
  const std::uint64_t key = shader->id().key();
  auto it = materialPrograms_.find(key);
  if (it == materialPrograms_.end())
    it = materialPrograms_.emplace(key, GlProgram(shader->name(), shader->vertexSource(), shader->fragmentSource())).first;
  // A program that failed stays in the map, so it is not compiled again for each image that asks.
  return it->second.valid() ? &it->second : nullptr;
}

void GlCanvasPainter::paintText(Text& text) {
  if (text.text.empty() || !(text.color.a > 0.0f)) return;
  const FontAtlas* font = TextRenderer::current().atlas(text.fontName);
  if (font == nullptr && fonts_) font = &fonts_->font(text.fontName);
  if (font == nullptr) return;

  const TextLayout layout = text.layout(*font);
  if (layout.glyphs.empty()) return;

  // The edge value is a byte in the atlas, while a shader samples bytes as 0 to 1; 128 would
  // become about 0.502.
  batch_.use({&textProgram_, atlases_.textureOf(*font), static_cast<float>(font->sdf().onEdge) / 255.0f});
  const Mat4 toWorld = text.transform().localToWorldMatrix();
  // The y edges go in top first, which puts uv[1] on the glyph's upper edge and uv[3] on its lower
  // one.
  for (const PlacedGlyph& g : layout.glyphs)
    batch_.quad(corners(toWorld, g.quad.x, g.quad.yMax(), g.quad.xMax(), g.quad.y, g.uv, text.color));
}

void GlCanvasPainter::paintLandscapeNote(const std::string& note, const RenderTexture& screen) {
  const FontAtlas* font = TextRenderer::current().atlas("Default");
  if (font == nullptr && fonts_) font = &fonts_->defaultFont();
  if (font == nullptr) return;
  // The bars are outside the game's picture: draw in the whole display's pixels.
  const auto width = static_cast<float>(screen.displayWidth());
  const auto height = static_cast<float>(screen.displayHeight());
  const auto bar = static_cast<float>(screen.originX());
  glViewport(0, 0, screen.displayWidth(), screen.displayHeight());
  batch_.setView(glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f));
  batch_.use({&textProgram_, atlases_.textureOf(*font), static_cast<float>(font->sdf().onEdge) / 255.0f});
  TextLayoutSettings settings;
  settings.horizontal = TextLayoutSettings::Horizontal::Center;
  settings.vertical = TextLayoutSettings::Vertical::Middle;
  settings.wrap = true;
  settings.truncate = true;
  settings.bestFit = true;
  settings.minSize = 6.0f;
  // The largest size is 6% of the display's height: 60 for 1000 pixels. For 80 pixels it would be
  // 4.8, and is raised to the minimum of 6 so that the range stays valid.
  settings.maxSize = std::max(settings.minSize, height * 0.06f);
  const float margin = bar * 0.1f;
  const Color colour{1.0f, 1.0f, 1.0f, 0.9f};
  const Mat4 identity{1.0f};
  // Both bars are taken to be as wide as the left one.
  for (const float left : {0.0f, width - bar}) {
    // A bar of 200 pixels leaves a margin of 20 on each side and a box 160 wide, over the middle
    // half of the height.
    settings.box = {left + margin, height * 0.25f, bar - 2.0f * margin, height * 0.5f};
    for (const PlacedGlyph& g : TextLayout::place(*font, note, settings).glyphs)
      batch_.quad(corners(identity, g.quad.x, g.quad.yMax(), g.quad.xMax(), g.quad.y, g.uv, colour));
  }
  // The flush in paint has already run, so these quads need their own, while the wide viewport is
  // set.
  batch_.flush();
}

}  // namespace engine
