#pragma once
// Primitive shapes, centred on the origin, with outward normals, texture coordinates and
// the engine's winding (each triangle clockwise when seen from outside; see Mesh.h):
//
//   shape     size (defaults)                         normals
//   Box       1 x 1 x 1                               flat: 4 vertices per face, 24 in all
//   Sphere    radius 0.5                              smooth
//   Capsule   radius 0.5, height 2, along y           smooth
//   Cylinder  radius 0.5, height 2, along y           smooth side, flat caps
//   Cone      base radius 0.5 at y = -0.5, tip at +0.5   smooth side, flat base
//   Plane     10 x 10 in x-z, facing +y, 10 x 10 cells  +y (one-sided, open)
//   Quad      1 x 1 in x-y, facing -z (toward a camera looking along +z)   -z (open)
//
// Round shapes go around y from +x toward +z; their seam and poles repeat vertices at the
// same place (for texture coordinates), so they are closed by position, not by index.
// Texture coordinates: u around (or along x), v up (or along z).
//
//   MeshFilter& f = obj.addComponent<MeshFilter>();
//   f.setMesh(&PrimitiveMeshes::shared(PrimitiveType::Sphere));   // one per shape per run
//   std::unique_ptr<Mesh> own = PrimitiveMeshes::capsule(0.25f, 1.0f);  // your own size
//
// Fewer than 3 segments (1 ring, 1 cell) count as that minimum; a capsule shorter than its
// two caps becomes a sphere.
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType : std::int32_t { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Cone = 4, Plane = 5, Quad = 6 };

class PrimitiveMeshes {
public:
  // A new mesh of that shape at its default size, named after the shape ("Box", ...).
  static std::unique_ptr<Mesh> build(PrimitiveType type);
  // One mesh per shape for the whole run (do not edit it: every user shares it).
  static Mesh& shared(PrimitiveType type);

  static std::unique_ptr<Mesh> box(const Vec3& size = Vec3{1.0f});
  static std::unique_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::unique_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                       int capRings = 8);
  static std::unique_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::unique_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::unique_ptr<Mesh> plane(float size = 10.0f, int cells = 10);
  static std::unique_ptr<Mesh> quad(float size = 1.0f);
};

}  // namespace engine
