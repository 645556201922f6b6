#pragma once
// The GL ES 3.0 graphics backend (see Gl.h for what it draws and how to install it).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlDrawOrder.h"
#include "engine/gl/GlFrameStatistics.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlStreamBuffer.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/StreamedShapes.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/GraphicsBackend.h"

namespace engine {

class GlCanvasPainter;
class GlGuidePainter;
class Shader;
class World;

class GlGraphicsBackend final : public GraphicsBackend {
public:
  // The one light every lit mesh is lit by: it shines along `direction` (world space).
  struct Light {
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Color color{0.72f, 0.7f, 0.66f, 1.0f};
    Color ambient{0.36f, 0.38f, 0.42f, 1.0f};
  };

  // Needs a current GL ES 3.0 context. `world` is where the interface is drawn from.
  explicit GlGraphicsBackend(World& world);
  ~GlGraphicsBackend() override;
  GlGraphicsBackend(const GlGraphicsBackend&) = delete;
  GlGraphicsBackend& operator=(const GlGraphicsBackend&) = delete;

  Light& light() { return light_; }

  // Hands the programs of the shaders `firstFrame` names to the driver now rather than at
  // their first draw: a driver that compiles on another thread (a browser's) then has them
  // ready by the first frame. Those `later` names (and the renderer's own copy pass) are
  // handed over as the second frame begins, so that the first frame waits for no compile it
  // does not draw with, and they are ready well before they are first drawn. The
  // interface's image materials share these programs, so their shaders may be named too.
  // Names the library does not know are reported by it, as at a draw. A shader named in
  // neither is compiled at its first draw. The first frame asks for the outcome of every
  // program made so far before it draws anything (settleAhead).
  void compileAhead(std::span<const std::string_view> firstFrame, std::span<const std::string_view> later = {});

  void beginFrame(RenderTexture& screen) override;
  void renderScene(const Camera& camera, const std::vector<Renderer*>& renderers, RenderTexture& target) override;
  void blit(const Texture& source, RenderTexture& destination, const Material& material) override;
  void copy(const Texture& source, RenderTexture& destination) override;
  void endFrame(RenderTexture& screen) override;

  // What this frame submitted so far (all of it once endFrame has run).
  GlFrameStatistics statistics() const;

  // The back buffer's pixels, bottom row first, RGBA8 (call before the buffers swap).
  std::vector<std::uint8_t> readScreen(int width, int height) const;
  // A render texture's pixels, bottom row first, RGBA8 (empty if it was never drawn to).
  std::vector<std::uint8_t> readTexture(const RenderTexture& texture);

  // Shared with the interface painter.
  GlTextures& textures() { return textures_; }
  void drawFullScreenQuad() const;

private:
  // Readies a pass of `program` over the whole of `destination`, with none of the scene's
  // drawing state on (scissor, depth, blending, culling); returns the texture of `source`,
  // for the pass to sample.
  GLuint beginFullScreenPass(const Texture& source, RenderTexture& destination, GLuint program);

  enum class Kind { Mesh, Sprite, Line, Particles };
  // One renderer, ready to draw: what with, where, and (for meshes) which buffers.
  struct Prepared {
    Renderer* renderer = nullptr;
    Kind kind = Kind::Mesh;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    GlProgram* program = nullptr;
    const GlMeshCache::Entry* mesh = nullptr;
  };
  // What the draws of one camera share, and what was last set, to skip repeated GL calls.
  struct Pass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    ViewFacing facing;
    std::uint64_t stamp = 0;
    GLuint program = 0;
    const Material* material = nullptr;
    std::uint64_t materialRevision = 0;
    GLuint mainTexture = 0;
    int blend = -1;
    int depthWrite = -1;
    int cull = -1;
  };

  bool prepare(Renderer& renderer, const CameraProjection& projection, Prepared& out, float& depth);
  void draw(const Prepared& item, Pass& pass);
  void useProgram(GlProgram& program, Pass& pass);
  void setDrawState(const Shader& shader, bool cull, Pass& pass);
  GlProgram* programFor(const Shader& shader);
  GlProgram& programEntry(const Shader& shader);  // made (not yet checked) on first call
  void compileNamed(std::span<const std::string> shaderNames);
  const GlProgram& copyProgram();  // made (not yet checked) on first call
  // The built-in shader of that name from the shared library (looked up once).
  Shader* builtInShader(const char* name);
  Shader* defaultShader(Kind kind);
  const Material& defaultMaterial(Kind kind);
  void counted(std::int64_t triangles);
  // Asks the driver how every program made so far compiled and linked. A browser answers
  // such a question only once its GPU process has run everything sent before it: asked
  // after a frame's first draws, it waits for them to be drawn (a software GPU compiles
  // its pipelines then); asked before, only for the compiles, which ran while the game
  // started.
  void settleAhead();
  // The designer guides over everything, when the world shows them (GuideService.h).
  void paintGuides(RenderTexture& screen);

  World& world_;
  Light light_;
  GlMeshCache meshes_;
  GlTextures textures_;
  GlStreamBuffer stream_;
  StreamedMesh streamed_;
  std::optional<GlProgram> copy_;
  std::vector<std::string> later_;  // handed to the driver as the first frame ends
  GLuint quadVao_ = 0;
  GLuint quadBuffer_ = 0;
  std::unordered_map<std::uint64_t, GlProgram> programs_;  // by shader
  std::unordered_map<GLuint, std::uint64_t> programStamps_;  // the pass whose uniforms it holds
  std::unordered_map<std::string, Shader*> builtIns_;
  std::unique_ptr<Material> defaultMaterials_[4];
  std::vector<Prepared> prepared_;
  std::vector<DrawOrderKey> order_;
  std::unique_ptr<GlCanvasPainter> canvases_;
  std::unique_ptr<GlGuidePainter> guides_;  // made when guides are first shown
  std::uint64_t frames_ = 0;
  std::uint64_t passes_ = 0;
  GlFrameStatistics statistics_;
  std::uint64_t uploadsAtFrameStart_ = 0;
};

}  // namespace engine
