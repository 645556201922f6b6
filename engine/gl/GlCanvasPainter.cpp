#include "engine/gl/GlCanvasPainter.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/gl/GlTextures.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

}  // namespace

GlCanvasPainter::GlCanvasPainter() : program_("Hidden/InterfaceImage", kVertex, kFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, 4 * 5 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GlCanvasPainter::~GlCanvasPainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void GlCanvasPainter::paint(World& world, RenderTexture& screen, GlTextures& textures) {
  UiService* ui = world.findService<UiService>();
  if (ui == nullptr || !program_.valid()) return;
  std::vector<Canvas*> canvases = ui->canvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());  // the bottom one first

  textures.bindTarget(screen);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform1i(program_.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  const float w = static_cast<float>(std::max(1, screen.width()));
  const float h = static_cast<float>(std::max(1, screen.height()));
  for (Canvas* canvas : canvases) {
    canvas->updateLayout();
    Mat4 viewProjection = glm::ortho(0.0f, w, 0.0f, h, -1.0e5f, 1.0e5f);
    if (const Camera* camera = canvas->eventCamera()) {
      const CameraProjection p = camera->projection();
      viewProjection = p.projectionMatrix() * p.worldToCameraMatrix();
    }
    paintBranch(canvas->transform(), viewProjection, textures);
  }
  glBindVertexArray(0);
}

void GlCanvasPainter::paintBranch(Transform& node, const Mat4& viewProjection, GlTextures& textures) {
  if (!node.object().activeInHierarchy()) return;
  if (auto* image = node.object().getComponent<Image>(); image != nullptr && image->enabled())
    paintImage(*image, viewProjection, textures);
  for (Transform* child : node.children()) paintBranch(*child, viewProjection, textures);
}

void GlCanvasPainter::paintImage(Image& image, const Mat4& viewProjection, GlTextures& textures) {
  const Rect full = image.rectTransform().rect();
  const Rect shown = image.shownRect();
  if (shown.width <= 0.0f || shown.height <= 0.0f) return;
  const Color c = image.shownColor();
  if (c.a <= 0.0f) return;

  Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  GLuint texture = textures.builtIn("white");
  if (const Sprite* sprite = image.shownSprite(); sprite != nullptr && sprite->texture() != nullptr &&
                                                   sprite->texture()->hasPixels()) {
    texture = textures.textureOf(*sprite->texture());
    uv = sprite->uvRect();
    // A filled image shows the same left part of its sprite as of its rectangle.
    const float fill = full.width > 0.0f ? shown.width / full.width : 1.0f;
    uv.z = uv.x + (uv.z - uv.x) * fill;
  }
  const Mat4 toWorld = image.transform().localToWorldMatrix();
  auto corner = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)); };
  const Vec3 a = corner(shown.xMin(), shown.yMin());
  const Vec3 b = corner(shown.xMax(), shown.yMin());
  const Vec3 d = corner(shown.xMin(), shown.yMax());
  const Vec3 e = corner(shown.xMax(), shown.yMax());
  const float vertices[] = {a.x, a.y, a.z, uv.x, uv.y, b.x, b.y, b.z, uv.z, uv.y,
                            d.x, d.y, d.z, uv.x, uv.w, e.x, e.y, e.z, uv.z, uv.w};
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniform4f(program_.uniform("uColor"), c.r, c.g, c.b, c.a);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine
