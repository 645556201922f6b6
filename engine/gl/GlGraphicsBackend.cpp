/*
 * Draws a frame with GL: beginFrame clears the screen and restarts the counts, renderScene draws
 * one camera's renderers, blit and copy run full-screen passes, and endFrame adds the interface
 * and the guides. A renderer first becomes a Prepared item with its program and a sort key, and
 * the sorted items are then drawn one by one. Programs are kept by shader id and shared by the
 * scene, the passes and the interface. A Pass remembers the state last set while a camera draws,
 * so state it tracks must be changed through it or later draws will skip calls they need.
 */
#include "engine/gl/GlGraphicsBackend.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gl/GlCanvasPainter.h"
#include "engine/gl/GlGuidePainter.h"
#include "engine/gl/GlMaterialUniforms.h"
#include "engine/guides/GuideService.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Clip-space corners from -1 to 1 become texture coordinates from 0 to 1: -1 * 0.5 + 0.5 is 0, and
// 1 * 0.5 + 0.5 is 1.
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

// The shaders renderers draw with when their material names none.
constexpr const char* kLitShader = "Wisp/Lit";
constexpr const char* kSpriteShader = "Wisp/Sprite";
constexpr const char* kParticleShader = "Wisp/Particle";

// A location below zero means the program has no such uniform in use, so shaders may leave out
// what they don't need. The matrix is stored by columns, as GL expects, hence no transpose.
void setMatrix(GLint location, const Mat4& m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

void setVector3(GLint location, const Vec3& v) {
  if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}

// Depth along the view axis of a world point, for sorting.
float viewDepth(const CameraProjection& projection, const Vec3& world) { return projection.toCamera(world).z; }

}  // namespace

// The interface painter keeps a callback that holds this, so the backend must stay at its address
// for as long as the painter lives.
GlGraphicsBackend::GlGraphicsBackend(World& world)
    : world_(world),
      // One program per shader, whoever draws with it: a shader compiled ahead serves the
      // interface's images as well as the scene.
      canvases_(std::make_unique<GlCanvasPainter>([this](const Shader& shader) -> GlProgram& { return programEntry(shader); })) {
  // From above, a little from the front left, so that walls' sides are told apart.
  light_.direction = rotation::fromEuler({55.0f, 35.0f, 0.0f}) * Vec3{0.0f, 0.0f, 1.0f};
  // Lower left, lower right, upper left, upper right: the order a triangle strip needs to cover
  // the screen with two triangles.
  static constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadBuffer_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // Unbound so that later buffer and attribute calls don't change the quad's setup.
  glBindVertexArray(0);
}

GlGraphicsBackend::~GlGraphicsBackend() {
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadBuffer_);
}

void GlGraphicsBackend::beginFrame(RenderTexture& screen) {
  // frames_ counts finished frames, as endFrame raises it, so this runs before anything of the
  // first frame is drawn.
  if (frames_ == 0) settleAhead();
  // Once the first frame is out: the driver compiles these behind its draws, and the first
  // frame's time does not include handing them over.
  if (frames_ == 1) {
    copyProgram();
    compileNamed(later_);
    later_.clear();
  }
  textures_.checkNewTargets();
  statistics_ = GlFrameStatistics{};
  // The upload counter runs on from frame to frame; statistics() subtracts this mark.
  uploadsAtFrameStart_ = textures_.uploadCount();
  textures_.bindTarget(screen);
  // glClear obeys the scissor and the depth mask, so both are opened first. It ignores the
  // viewport, so the bars beside a banded picture turn black too.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Adds the picture uploads since beginFrame to the counts gathered so far, so it can be asked in
// the middle of a frame. Font atlas uploads are counted apart, by the interface painter, and join
// in endFrame.
GlFrameStatistics GlGraphicsBackend::statistics() const {
  GlFrameStatistics s = statistics_;
  s.textureUploads += static_cast<long>(textures_.uploadCount() - uploadsAtFrameStart_);
  return s;
}

// Call once for each glDraw call made, with the triangles it drew.
void GlGraphicsBackend::counted(std::int64_t triangles) {
  ++statistics_.drawCalls;
  statistics_.triangles += triangles;
}

// A null result is kept as well, so a missing shader is searched for only once.
Shader* GlGraphicsBackend::builtInShader(const char* name) {
  auto it = builtIns_.find(name);
  if (it == builtIns_.end()) it = builtIns_.emplace(name, Shader::find(name)).first;  // logs once if missing
  return it->second;
}

Shader* GlGraphicsBackend::defaultShader(Kind kind) {
  switch (kind) {
    case Kind::Mesh:
      return builtInShader(kLitShader);
    case Kind::Sprite:
    case Kind::Line:
      return builtInShader(kSpriteShader);
    case Kind::Particles:
      return builtInShader(kParticleShader);
  }
  return nullptr;
}

// One material per kind, made on first use and kept. Renderers without a material thus share one,
// and draw can recognise it by its address and skip setting its values again.
const Material& GlGraphicsBackend::defaultMaterial(Kind kind) {
  auto& m = defaultMaterials_[static_cast<int>(kind)];
  if (!m) {
    m = std::make_unique<Material>(defaultShader(kind));
    m->setName("Default-Material");
  }
  return *m;
}

// Starts the compilation on first use but does not ask how it went, since asking can make the
// caller wait for the driver. Failed programs are kept too, so each shader is tried once while its
// entry lasts.
GlProgram& GlGraphicsBackend::programEntry(const Shader& shader) {
  const std::uint64_t key = shader.id().key();
  auto it = programs_.find(key);
  if (it == programs_.end())
    it = programs_.emplace(key, GlProgram(shader.name(), shader.vertexSource(), shader.fragmentSource())).first;
  return it->second;
}

// Asks for the result, so the first call for a shader may wait for its compilation. Null means the
// caller has to fall back.
GlProgram* GlGraphicsBackend::programFor(const Shader& shader) {
  GlProgram& program = programEntry(shader);
  return program.valid() ? &program : nullptr;
}

// The first group is handed to the driver now. The later names are copied into strings, because
// the views may not outlive this call, and wait for the second beginFrame. Names that find no
// shader are passed over.
void GlGraphicsBackend::compileAhead(std::span<const std::string_view> firstFrame,
                                     std::span<const std::string_view> later) {
  for (std::string_view name : firstFrame)
    if (const Shader* shader = Shader::find(name)) programEntry(*shader);
  later_.assign(later.begin(), later.end());
}

void GlGraphicsBackend::compileNamed(std::span<const std::string> shaderNames) {
  for (const std::string& name : shaderNames)
    if (const Shader* shader = Shader::find(name)) programEntry(*shader);
}

const GlProgram& GlGraphicsBackend::copyProgram() {
  if (!copy_) copy_.emplace("Hidden/Copy", kQuadVertex, kCopyFragment);
  return *copy_;
}

// Asks only once all programs have been handed over, so that a driver able to compile several at a
// time can do so.
void GlGraphicsBackend::settleAhead() {
  for (const auto& [key, program] : programs_) program.valid();
  canvases_->settlePrograms();
}

// Works out what a renderer needs to be drawn and how deep it lies. False means there is nothing
// to draw, and then out may be filled only in part. Depth is measured at the mesh's centre, at the
// object's position for sprites and particles, and at the average point of a line.
bool GlGraphicsBackend::prepare(Renderer& renderer, const CameraProjection& projection, Prepared& out,
                                float& depth) {
  out.renderer = &renderer;
  const Transform& t = renderer.transform();
  if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) {
    Mesh* m = mesh->mesh();
    if (m == nullptr) return false;
    out.mesh = meshes_.get(*m);
    if (out.mesh == nullptr) return false;
    out.kind = Kind::Mesh;
    depth = viewDepth(projection, t.transformPoint(out.mesh->centre));
  } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
    if (sprite->sprite() == nullptr) return false;
    out.kind = Kind::Sprite;
    depth = viewDepth(projection, t.position());
  } else if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
    const int count = line->positionCount();
    // A line needs two points to have a length; the check also keeps the average below from
    // dividing by zero.
    if (count < 2) return false;
    out.kind = Kind::Line;
    Vec3 sum{0.0f};
    for (int i = 0; i < count; ++i) sum += line->worldPosition(i);
    // A line whose two points lie 2 and 6 deep is sorted at 4.
    depth = viewDepth(projection, sum / static_cast<float>(count));
  } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(&renderer)) {
    const ParticleSystem* system = particles->system();
    if (system == nullptr || system->particleCount() == 0) return false;
    out.kind = Kind::Particles;
    depth = viewDepth(projection, t.position());
  } else {
    return false;
  }

  // The material's shader, or the kind's own when it names none or cannot be drawn with
  // (the failed program has logged why once).
  out.material = renderer.sharedMaterial();
  if (out.material == nullptr) out.material = &defaultMaterial(out.kind);
  out.shader = out.material->shader();
  out.program = out.shader != nullptr ? programFor(*out.shader) : nullptr;
  // Only the shader and program are replaced. The material stays, so the values set on it are
  // still applied to the default shader.
  if (out.program == nullptr) {
    out.shader = defaultShader(out.kind);
    out.program = out.shader != nullptr ? programFor(*out.shader) : nullptr;
  }
  return out.program != nullptr;
}

// Draws one camera's view in a fixed order: target, viewport and scissor, clear, collect, sort,
// draw, and then put the GL state back.
void GlGraphicsBackend::renderScene(const Camera& camera, const std::vector<Renderer*>& renderers,
                                    RenderTexture& target) {
  textures_.bindTarget(target);
  // The camera draws, and clears, only its viewport rectangle.
  const Vec4 rect = camera.pixelRect();
  // Less than a pixel either way, or NaN, leaves the target untouched, without even a clear.
  if (!(rect.z >= 1.0f) || !(rect.w >= 1.0f)) return;
  // On the screen, the picture lies where the display shows the game (the bars stay as
  // the frame began: a clear would reach them, a scissor keeps it in).
  const bool placed = target.isScreen() && target.placedInDisplay();
  // Only a camera that covers the entire target can do without the scissor.
  const bool whole = !placed && rect.x == 0.0f && rect.y == 0.0f &&
                     static_cast<int>(rect.z) == std::max(1, target.width()) &&
                     static_cast<int>(rect.w) == std::max(1, target.height());
  // The rectangle is relative to the game's picture, so on the screen the picture's origin is
  // added: x 10 in a picture that starts at 420 is drawn from 430.
  const auto x = static_cast<GLint>(rect.x) + (target.isScreen() ? target.originX() : 0);
  const auto y = static_cast<GLint>(rect.y) + (target.isScreen() ? target.originY() : 0);
  const auto w = static_cast<GLsizei>(rect.z);
  const auto h = static_cast<GLsizei>(rect.w);
  glViewport(x, y, w, h);
  if (whole) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    // The viewport does not limit glClear; the scissor does.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
  }
  // With other clear flags this stays zero, and the camera draws over what is already there, depth
  // included.
  GLbitfield clear = 0;
  if (camera.clearFlags() == CameraClear::SolidColor) {
    const Color bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (camera.clearFlags() == CameraClear::DepthOnly) {
    clear = GL_DEPTH_BUFFER_BIT;
  }
  // With the depth mask off, the depth buffer would not be cleared.
  glDepthMask(GL_TRUE);
  if (clear != 0) glClear(clear);

  const CameraProjection projection = camera.projection();
  Pass pass;
  pass.view = projection.worldToCameraMatrix();
  pass.projection = projection.projectionMatrix();
  pass.facing = ViewFacing::of(camera);
  // A new stamp for each pass tells useProgram which programs still hold an earlier camera's
  // values.
  pass.stamp = ++passes_;

  // Both lists are members, so their memory is used again from one pass to the next.
  prepared_.clear();
  order_.clear();
  for (Renderer* renderer : renderers) {
    if (renderer == nullptr || !camera.seesLayer(renderer->object().layer())) continue;
    Prepared item;
    float depth = 0.0f;
    if (!prepare(*renderer, projection, item, depth)) continue;
    // The index is taken before the item is added, so it names the place the item gets on the next
    // line. Items that are skipped leave no gap.
    order_.push_back({static_cast<int>(prepared_.size()), item.shader->queue(), depth, renderer->sortingOrder()});
    prepared_.push_back(item);
  }
  // Only the small keys are moved; the prepared items stay where their indices point.
  sortForDrawing(order_);

  glEnable(GL_DEPTH_TEST);
  // Less or equal lets a later draw at the same depth cover an earlier one, which the sorting
  // order relies on.
  glDepthFunc(GL_LEQUAL);
  // Front faces run clockwise on screen (see Mesh.h); the back ones are never seen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Meshes have no colour per vertex: what a shader reads there is white.
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  for (const DrawOrderKey& key : order_) draw(prepared_[static_cast<std::size_t>(key.index)], pass);

  // Undoes what the pass set, so that the next clear reaches everything and later drawing starts
  // without depth test, culling or blending.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Makes a GL call only where the shader's needs differ from what this pass set last. It must run
// before every draw, because neighbours in the sorted list can differ in any of the three.
void GlGraphicsBackend::setDrawState(const Shader& shader, bool cull, Pass& pass) {
  const int blend = static_cast<int>(shader.blendMode());
  if (blend != pass.blend) {
    pass.blend = blend;
    switch (shader.blendMode()) {
      case BlendMode::None:
        glDisable(GL_BLEND);
        break;
      case BlendMode::Alpha:
        // Alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
        glEnable(GL_BLEND);
        // The picture's alpha gathers coverage, so that a later pass sees how opaque it is.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Light is added and the picture's alpha is left alone: 0.5 at alpha 0.4 over 0.2 gives
        // 0.2 + 0.2 = 0.4.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
  }
  const int depthWrite = shader.depthWrite() ? 1 : 0;
  if (depthWrite != pass.depthWrite) {
    pass.depthWrite = depthWrite;
    glDepthMask(depthWrite != 0 ? GL_TRUE : GL_FALSE);
  }
  const int cullFaces = cull ? 1 : 0;
  if (cullFaces != pass.cull) {
    pass.cull = cullFaces;
    if (cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
  }
}

// Binds the program if another is in use, then sets the camera and light values once per program
// and pass. Uniforms stay with their program, so coming back to it later in the same pass needs no
// second upload.
void GlGraphicsBackend::useProgram(GlProgram& program, Pass& pass) {
  if (pass.program != program.id()) {
    pass.program = program.id();
    // The material's values were set on the previous program, so the next draw has to apply them
    // to this one.
    pass.material = nullptr;
    glUseProgram(program.id());
  }
  std::uint64_t& stamp = programStamps_[program.id()];
  if (stamp == pass.stamp) return;
  stamp = pass.stamp;
  setMatrix(program.uniform("u_view"), pass.view);
  setMatrix(program.uniform("u_projection"), pass.projection);
  // The light's direction is the way it shines, while shaders expect the way towards it; hence the
  // minus.
  setVector3(program.uniform("u_lightDirection"), -glm::normalize(light_.direction));
  setVector3(program.uniform("u_lightColor"), {light_.color.r, light_.color.g, light_.color.b});
  setVector3(program.uniform("u_ambientColor"), {light_.ambient.r, light_.ambient.g, light_.ambient.b});
}

void GlGraphicsBackend::draw(const Prepared& item, Pass& pass) {
  setDrawState(*item.shader, item.kind == Kind::Mesh, pass);
  GlProgram& program = *item.program;
  // Must come before any uniform is set, since glUniform calls write to the program in use.
  useProgram(program, pass);

  // Meshes and sprites are placed by their object; lines and particles are built in the
  // world already.
  const bool placed = item.kind == Kind::Mesh || item.kind == Kind::Sprite;
  const Mat4 model = placed ? item.renderer->transform().localToWorldMatrix() : Mat4(1.0f);
  setMatrix(program.uniform("u_model"), model);
  if (const GLint at = program.uniform("u_normalMatrix"); at >= 0) {
    // The inverse transpose keeps normals at right angles to a surface that is stretched unevenly:
    // a scale of 2 along x scales a normal's x by 0.5. It is computed only for shaders that read
    // it.
    const Mat3 normal = glm::inverseTranspose(Mat3(model));
    glUniformMatrix3fv(at, 1, GL_FALSE, &normal[0][0]);
  }

  // Stays zero for kinds other than sprites, which bring no picture of their own.
  GLuint mainTexture = 0;
  if (item.kind == Kind::Sprite) {
    const Texture* picture = static_cast<SpriteRenderer*>(item.renderer)->sprite()->texture();
    mainTexture = picture != nullptr ? textures_.textureOf(*picture) : textures_.builtIn("white");
  }
  // Consecutive draws with one material skip setting its values again.
  if (pass.material != item.material || pass.materialRevision != item.material->revision() ||
      pass.mainTexture != mainTexture) {
    // The revision catches a material changed between two draws, and the main texture catches two
    // sprites that share a material but not a picture.
    GlMaterialUniforms::apply(program, *item.shader, *item.material, textures_, mainTexture);
    pass.material = item.material;
    pass.materialRevision = item.material->revision();
    pass.mainTexture = mainTexture;
  }

  if (item.kind == Kind::Mesh) {
    // The vertex array remembers its index buffer, so the null pointer below means an offset of
    // zero into it.
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    counted(item.mesh->indexCount / 3);
    return;
  }
  // One buffer serves every streamed item. It is emptied, filled and drawn before the next item
  // needs it.
  streamed_.clear();
  switch (item.kind) {
    case Kind::Sprite:
      appendSprite(streamed_, *static_cast<SpriteRenderer*>(item.renderer));
      break;
    case Kind::Line:
      appendLine(streamed_, *static_cast<LineRenderer*>(item.renderer), pass.facing);
      break;
    case Kind::Particles:
      appendParticles(streamed_, *static_cast<ParticleSystemRenderer*>(item.renderer)->system(), pass.facing);
      break;
    case Kind::Mesh:
      break;
  }
  // Counted only when the stream reports that it drew.
  if (stream_.draw(streamed_)) counted(static_cast<std::int64_t>(streamed_.indices.size() / 3));
}

void GlGraphicsBackend::blit(const Texture& source, RenderTexture& destination, const Material& material) {
  Shader* shader = material.shader();
  GlProgram* program = shader != nullptr ? programFor(*shader) : nullptr;
  if (program == nullptr) {
    // A pass whose shader cannot draw still hands its picture on.
    copy(source, destination);
    return;
  }
  // This also puts the program in use, which the material's uniforms on the next line depend on.
  const GLuint sourceTexture = beginFullScreenPass(source, destination, program->id());
  GlMaterialUniforms::apply(*program, *shader, material, textures_, sourceTexture);
  drawFullScreenQuad();
  // The strip of four corners makes two triangles.
  counted(2);
}

void GlGraphicsBackend::copy(const Texture& source, RenderTexture& destination) {
  const GlProgram& copy = copyProgram();
  // Without a working copy program the destination keeps what it had.
  if (!copy.valid()) return;
  const GLuint sourceTexture = beginFullScreenPass(source, destination, copy.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  // The sampler is given the texture unit's number, not the texture's name.
  glUniform1i(copy.uniform("_MainTex"), 0);
  drawFullScreenQuad();
  counted(2);
}

// Binds the destination and switches off everything that could drop or mix pixels, so the pass
// replaces the picture whole. The source's GL texture is returned for the caller to bind, as blit
// and copy set their uniforms differently.
GLuint GlGraphicsBackend::beginFullScreenPass(const Texture& source, RenderTexture& destination, GLuint program) {
  const GLuint sourceTexture = textures_.textureOf(source);
  textures_.bindTarget(destination);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program);
  return sourceTexture;
}

void GlGraphicsBackend::drawFullScreenQuad() const {
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

// The interface goes over the finished cameras and the guides over the interface, so the order of
// the calls matters. Each painter's own counts are added once it is done.
void GlGraphicsBackend::endFrame(RenderTexture& screen) {
  canvases_->paint(world_, screen, textures_);
  const GlFrameStatistics& interface = canvases_->statistics();
  statistics_.drawCalls += interface.drawCalls;
  statistics_.triangles += interface.triangles;
  statistics_.textureUploads += interface.textureUploads;
  paintGuides(screen);
  // Resources of destroyed meshes and pictures are freed now and then, not every frame.
  if (++frames_ % 120 == 0) {
    // Reached at the end of frames 120, 240 and so on.
    meshes_.dropMissing();
    textures_.dropMissing();
    // A program is kept as long as its shader object can still be found by id.
    std::erase_if(programs_, [this](const auto& entry) {
      if (EngineObject::find(ObjectId::fromKey(entry.first)) != nullptr) return false;
      // The stamp is filed under the program's GL name, so it is removed while the entry can still
      // give that name.
      programStamps_.erase(entry.second.id());
      return true;
    });
  }
}

void GlGraphicsBackend::paintGuides(RenderTexture& screen) {
  GuideService* guides = world_.findService<GuideService>();
  RenderService* rendering = world_.findService<RenderService>();
  // Guides are drawn only when they are switched on and a main camera gives them a projection.
  if (guides == nullptr || !guides->shown() || rendering == nullptr) return;
  const Camera* camera = rendering->mainCamera();
  if (camera == nullptr) return;
  // Made when guides are first shown, so a game that never shows them does not pay for it.
  if (!guides_) guides_ = std::make_unique<GlGuidePainter>();
  guides_->paint(guides->current(), camera->projection(), screen, textures_);
  statistics_.drawCalls += guides_->statistics().drawCalls;
  statistics_.triangles += guides_->statistics().triangles;
  statistics_.textureUploads += guides_->statistics().textureUploads;
}

// Returns four bytes per pixel, with the bottom row first as GL reads it; 2 by 3 pixels give 24
// bytes. An empty size gives an empty result. The default framebuffer stays bound afterwards.
std::vector<std::uint8_t> GlGraphicsBackend::readScreen(int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  // Widened before multiplying, so that large sizes don't overflow an int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Reads a picture back in the same layout as readScreen. A screen that fills its display is read
// there directly; a banded one is read from its origin, and an off-screen picture from its own
// corner.
std::vector<std::uint8_t> GlGraphicsBackend::readTexture(const RenderTexture& texture) {
  if (texture.isScreen() && !texture.placedInDisplay()) return readScreen(texture.width(), texture.height());
  if (texture.width() <= 0 || texture.height() <= 0) return {};
  // glReadPixels reads the framebuffer that is bound, so the picture must be the current target.
  textures_.bindTarget(texture);
  // The screen's picture, when it is a band of the display, is read where it lies.
  const int x = texture.isScreen() ? texture.originX() : 0;
  const int y = texture.isScreen() ? texture.originY() : 0;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(texture.width()) *
                                   static_cast<std::size_t>(texture.height()) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace engine
