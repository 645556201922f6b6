#include "engine/gl/GlGraphicsBackend.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/gl/GlCanvasPainter.h"
#include "engine/gl/GlObjectKey.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float lambert = max(dot(normalize(vNormal), uTowardLight), 0.0);
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * lambert), uColor.a);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv); }
)";

void setMatrix(GLint location, const Mat4& m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

}  // namespace

GlGraphicsBackend::GlGraphicsBackend(World& world)
    : world_(world),
      lit_("Wisp/Lit", kLitVertex, kLitFragment),
      copy_("Hidden/Copy", kQuadVertex, kCopyFragment),
      canvases_(std::make_unique<GlCanvasPainter>()) {
  // From above, a little from the front left, so that walls' sides are told apart.
  light_.direction = rotation::fromEuler({55.0f, 35.0f, 0.0f}) * Vec3{0.0f, 0.0f, 1.0f};
  static constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadBuffer_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

GlGraphicsBackend::~GlGraphicsBackend() {
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadBuffer_);
}

void GlGraphicsBackend::beginFrame(RenderTexture& screen) {
  textures_.bindTarget(screen);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlGraphicsBackend::renderScene(const Camera& camera, const std::vector<Renderer*>& renderers,
                                    RenderTexture& target) {
  textures_.bindTarget(target);
  GLbitfield clear = 0;
  if (camera.clearFlags() == CameraClear::SolidColor) {
    const Color bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (camera.clearFlags() == CameraClear::DepthOnly) {
    clear = GL_DEPTH_BUFFER_BIT;
  }
  glDepthMask(GL_TRUE);
  if (clear != 0) glClear(clear);
  if (!lit_.valid()) return;

  const CameraProjection projection = camera.projection();
  const Mat4 viewProjection = projection.projectionMatrix() * projection.worldToCameraMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces run clockwise on screen (see Mesh.h); the back ones are never seen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(lit_.id());
  setMatrix(lit_.uniform("uViewProjection"), viewProjection);
  const Vec3 toward = -glm::normalize(light_.direction);
  glUniform3f(lit_.uniform("uTowardLight"), toward.x, toward.y, toward.z);
  glUniform3f(lit_.uniform("uLightColor"), light_.color.r, light_.color.g, light_.color.b);
  glUniform3f(lit_.uniform("uAmbient"), light_.ambient.r, light_.ambient.g, light_.ambient.b);
  const GLint model = lit_.uniform("uModel");
  const GLint normalMatrix = lit_.uniform("uNormalMatrix");
  const GLint color = lit_.uniform("uColor");

  for (Renderer* renderer : renderers) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    if (meshRenderer == nullptr) continue;  // sprites, lines and particles come later
    Mesh* mesh = meshRenderer->mesh();
    if (mesh == nullptr) continue;
    const GlMeshCache::Entry* gpu = meshes_.get(*mesh);
    if (gpu == nullptr) continue;
    const Material* material = meshRenderer->sharedMaterial();
    const Color c = material != nullptr ? material->color() : Color::white();
    const Mat4 m = meshRenderer->transform().localToWorldMatrix();
    const Mat3 n = glm::inverseTranspose(Mat3(m));
    setMatrix(model, m);
    if (normalMatrix >= 0) glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &n[0][0]);
    glUniform4f(color, c.r, c.g, c.b, c.a);
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

GlProgram* GlGraphicsBackend::programFor(const Material& material) {
  Shader* shader = material.shader();
  if (shader == nullptr) return nullptr;
  const std::uint64_t key = glObjectKey(shader->id());
  auto it = materialPrograms_.find(key);
  if (it == materialPrograms_.end())
    it = materialPrograms_.emplace(key, GlProgram(shader->name(), shader->vertexSource(), shader->fragmentSource())).first;
  return it->second.valid() ? &it->second : nullptr;
}

void GlGraphicsBackend::blit(const Texture& source, RenderTexture& destination, const Material& material) {
  GlProgram* program = programFor(material);
  if (program == nullptr) {
    // A pass whose shader cannot draw still hands its picture on.
    copy(source, destination);
    return;
  }
  const GLuint sourceTexture = textures_.textureOf(source);
  textures_.bindTarget(destination);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program->id());
  GLint unit = 0;
  auto bindTexture = [&](const std::string& name, GLuint texture) {
    const GLint at = program->uniform(name.c_str());
    if (at < 0) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(at, unit);
    ++unit;
  };
  const Shader& shader = *material.shader();
  // Every declared property, read through the material (its value or the shader's
  // default), then the values set on the material that the shader does not declare.
  auto setProperty = [&](const std::string& name, ShaderPropertyType type, const std::string& textureDefault) {
    const GLint at = program->uniform(name.c_str());
    switch (type) {
      case ShaderPropertyType::Float:
        if (at >= 0) glUniform1f(at, material.getFloat(name));
        break;
      case ShaderPropertyType::Int:
        if (at >= 0) glUniform1i(at, material.getInt(name));
        break;
      case ShaderPropertyType::Color:
        if (at >= 0) {
          const Color c = material.getColor(name);
          glUniform4f(at, c.r, c.g, c.b, c.a);
        }
        break;
      case ShaderPropertyType::Vector:
        if (at >= 0) {
          const Vec4 v = material.getVector(name);
          glUniform4f(at, v.x, v.y, v.z, v.w);
        }
        break;
      case ShaderPropertyType::Texture:
        if (name == Material::kMainTexture) break;
        if (const Texture* t = material.getTexture(name)) bindTexture(name, textures_.textureOf(*t));
        else bindTexture(name, textures_.builtIn(textureDefault));
        break;
    }
  };
  for (const ShaderProperty& p : shader.properties()) setProperty(p.name, p.type, p.textureDefault);
  for (const auto& f : material.floats())
    if (!shader.hasProperty(f.name)) setProperty(f.name, ShaderPropertyType::Float, "");
  for (const auto& i : material.ints())
    if (!shader.hasProperty(i.name)) setProperty(i.name, ShaderPropertyType::Int, "");
  for (const auto& c : material.colors())
    if (!shader.hasProperty(c.name)) setProperty(c.name, ShaderPropertyType::Color, "");
  for (const auto& v : material.vectors())
    if (!shader.hasProperty(v.name)) setProperty(v.name, ShaderPropertyType::Vector, "");
  for (const auto& t : material.textures())
    if (!shader.hasProperty(t.name)) setProperty(t.name, ShaderPropertyType::Texture, "white");
  bindTexture(Material::kMainTexture, sourceTexture);
  drawFullScreenQuad();
  glActiveTexture(GL_TEXTURE0);
}

void GlGraphicsBackend::copy(const Texture& source, RenderTexture& destination) {
  if (!copy_.valid()) return;
  const GLuint sourceTexture = textures_.textureOf(source);
  textures_.bindTarget(destination);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(copy_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glUniform1i(copy_.uniform("_MainTex"), 0);
  drawFullScreenQuad();
}

void GlGraphicsBackend::drawFullScreenQuad() const {
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

void GlGraphicsBackend::endFrame(RenderTexture& screen) {
  canvases_->paint(world_, screen, textures_);
  // Resources of destroyed meshes and pictures are freed now and then, not every frame.
  if (++frames_ % 120 == 0) {
    meshes_.dropMissing();
    textures_.dropMissing();
    std::erase_if(materialPrograms_, [](const auto& entry) { return EngineObject::find(glObjectId(entry.first)) == nullptr; });
  }
}

std::vector<std::uint8_t> GlGraphicsBackend::readScreen(int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace engine
