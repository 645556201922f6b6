#pragma once
// The geometry of what is rebuilt every frame: sprite quads, camera-facing line strips and
// particle billboards, as plain vertex and index lists (no GL here), so that one streamed
// buffer draws them and tests can check the shapes without a GPU.
//
//   StreamedMesh mesh;
//   ViewFacing view = ViewFacing::of(camera);
//   appendLine(mesh, line, view);               // world space
//   appendParticles(mesh, system, view);        // world space, one quad per particle
//   appendSprite(mesh, spriteRenderer);         // the object's own space (draw with its matrix)
//
// Vertices carry a colour besides position, normal and texture coordinates; the shaders of
// sprites, lines and particles read it at attribute location 3.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;

struct StreamedVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 0.0f, -1.0f};
  Vec2 uv{0.0f};
  Color color = Color::white();
};

struct StreamedMesh {
  std::vector<StreamedVertex> vertices;
  std::vector<std::uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Two triangles over the last four vertices added, in the order given.
  void addQuad(std::uint32_t first);
};

// Where the camera is and how it is turned, for shapes that face it.
struct ViewFacing {
  Vec3 position{0.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  bool orthographic = false;

  static ViewFacing of(const Camera& camera);
  // The direction from `point` towards the viewer.
  Vec3 towardViewer(const Vec3& point) const;
};

// The sprite's quad at its world size around its pivot, in the object's x-y plane facing -z,
// mirrored by the flips, with the sprite's texture rectangle and the renderer's colour.
// Nothing for a renderer without a sprite or a sprite of no size.
void appendSprite(StreamedMesh& mesh, const SpriteRenderer& sprite);
// A strip through the line's points, turned towards the viewer at every point, its width
// and colour running from the start values to the end values along its length. Nothing
// for fewer than two points.
void appendLine(StreamedMesh& mesh, const LineRenderer& line, const ViewFacing& view);
// One square per live particle, its particle's size and colour, facing the viewer.
void appendParticles(StreamedMesh& mesh, const ParticleSystem& system, const ViewFacing& view);

}  // namespace engine
