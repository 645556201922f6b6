#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  std::unique_ptr<Mesh> finish(const char* name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->setName(name);
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    return mesh;
  }
};

// One row of a surface of revolution about y: a circle of `radius` at height `y`, whose
// normals lean (normalRadial outward, normalY up).
struct Row {
  float radius;
  float y;
  float normalRadial;
  float normalY;
  float v;
};

float angleOf(int column, int segments) {
  return 2.0f * kPi * static_cast<float>(column) / static_cast<float>(segments);
}

// Rows from the top down, each with segments + 1 vertices (the last repeats the first for
// the texture seam). Going around from +x toward +z and down the rows, the quad
// (upper j, upper j+1, lower j, lower j+1) splits into two clockwise-from-outside
// triangles; at a pole (radius 0) the one that would have no area is left out.
void revolve(Builder& b, const std::vector<Row>& rows, int segments) {
  const auto first = static_cast<std::uint32_t>(b.positions.size());
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (const Row& row : rows) {
    for (int j = 0; j <= segments; ++j) {
      const float a = angleOf(j, segments);
      const float c = std::cos(a);
      const float s = std::sin(a);
      const Vec3 n = glm::normalize(Vec3{row.normalRadial * c, row.normalY, row.normalRadial * s});
      b.vertex({row.radius * c, row.y, row.radius * s}, n,
               {static_cast<float>(j) / static_cast<float>(segments), row.v});
    }
  }
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const bool upperPole = rows[i].radius <= 0.0f;
    const bool lowerPole = rows[i + 1].radius <= 0.0f;
    if (rows[i].y == rows[i + 1].y && rows[i].radius == rows[i + 1].radius) continue;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t upper = first + static_cast<std::uint32_t>(i) * columns + j;
      const std::uint32_t lower = upper + columns;
      if (!upperPole) b.triangle(upper, upper + 1, lower);
      if (!lowerPole) b.triangle(upper + 1, lower + 1, lower);
    }
  }
}

// A flat disc at height y facing up (+y) or down (-y).
void cap(Builder& b, float radius, float y, bool up, int segments) {
  const Vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
  const std::uint32_t centre = b.vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const auto ring = static_cast<std::uint32_t>(b.positions.size());
  for (int j = 0; j <= segments; ++j) {
    const float a = angleOf(j, segments);
    const float c = std::cos(a);
    const float s = std::sin(a);
    b.vertex({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    if (up) b.triangle(centre, ring + j + 1, ring + j);
    else b.triangle(centre, ring + j, ring + j + 1);
  }
}

// Rows of a half sphere of `radius` centred at height `centreY`, polar angle from `from`
// to `to` (0 = top pole, pi/2 = equator, pi = bottom pole).
void hemisphereRows(std::vector<Row>& rows, float radius, float centreY, float from, float to, int count,
                    float vFrom, float vTo) {
  for (int k = 0; k <= count; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(count);
    const float theta = from + (to - from) * t;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    // Exactly zero at the poles, so they are recognised as such.
    const float rho = (theta <= 0.0f || theta >= kPi) ? 0.0f : radius * s;
    rows.push_back({rho, centreY + radius * c, s, c, vFrom + (vTo - vFrom) * t});
  }
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return box();
    case PrimitiveType::Sphere: return sphere();
    case PrimitiveType::Capsule: return capsule();
    case PrimitiveType::Cylinder: return cylinder();
    case PrimitiveType::Cone: return cone();
    case PrimitiveType::Plane: return plane();
    case PrimitiveType::Quad: return quad();
  }
  return box();
}

Mesh& PrimitiveMeshes::shared(PrimitiveType type) {
  // Never destroyed: meshes are engine objects, and the object registry may already be
  // gone when statics are torn down at exit.
  static auto* const meshes = new std::array<std::unique_ptr<Mesh>, 7>();
  const auto index = static_cast<std::size_t>(type);
  if (index >= meshes->size()) return shared(PrimitiveType::Box);
  if (!(*meshes)[index]) (*meshes)[index] = build(type);
  return *(*meshes)[index];
}

std::unique_ptr<Mesh> PrimitiveMeshes::box(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Each face: its normal n, its up direction v, and u = n x v, so that (-u-v, -u+v, +u+v,
  // +u-v) runs clockwise when seen from outside.
  const std::array<std::array<Vec3, 2>, 6> faces = {{
      {{{1, 0, 0}, {0, 1, 0}}},
      {{{-1, 0, 0}, {0, 1, 0}}},
      {{{0, 1, 0}, {0, 0, 1}}},
      {{{0, -1, 0}, {0, 0, -1}}},
      {{{0, 0, 1}, {0, 1, 0}}},
      {{{0, 0, -1}, {0, 1, 0}}},
  }};
  for (const auto& face : faces) {
    const Vec3 n = face[0];
    const Vec3 v = face[1];
    const Vec3 u = glm::cross(n, v);
    auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * h; };
    const std::uint32_t a = b.vertex(corner(-1, -1), n, {0, 0});
    const std::uint32_t c1 = b.vertex(corner(-1, 1), n, {0, 1});
    const std::uint32_t c2 = b.vertex(corner(1, 1), n, {1, 1});
    const std::uint32_t c3 = b.vertex(corner(1, -1), n, {1, 0});
    b.triangle(a, c1, c2);
    b.triangle(a, c2, c3);
  }
  return b.finish("Box");
}

std::unique_ptr<Mesh> PrimitiveMeshes::sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  std::vector<Row> rows;
  hemisphereRows(rows, radius, 0.0f, 0.0f, kPi, rings, 1.0f, 0.0f);
  revolve(b, rows, segments);
  return b.finish("Sphere");
}

std::unique_ptr<Mesh> PrimitiveMeshes::capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f - radius;  // centre height of each cap
  Builder b;
  std::vector<Row> rows;
  const float vSplit = radius / height;
  hemisphereRows(rows, radius, half, 0.0f, kPi * 0.5f, capRings, 1.0f, 1.0f - vSplit);
  hemisphereRows(rows, radius, -half, kPi * 0.5f, kPi, capRings, vSplit, 0.0f);
  revolve(b, rows, segments);
  return b.finish("Capsule");
}

std::unique_ptr<Mesh> PrimitiveMeshes::cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Builder b;
  revolve(b, {{radius, h, 1.0f, 0.0f, 1.0f}, {radius, -h, 1.0f, 0.0f, 0.0f}}, segments);
  cap(b, radius, h, true, segments);
  cap(b, radius, -h, false, segments);
  return b.finish("Cylinder");
}

std::unique_ptr<Mesh> PrimitiveMeshes::cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // The side's normal leans up by the slope: (height, radius) in (outward, up).
  const float nr = height;
  const float ny = radius;
  Builder b;
  revolve(b, {{0.0f, h, nr, ny, 1.0f}, {radius, -h, nr, ny, 0.0f}}, segments);
  cap(b, radius, -h, false, segments);
  return b.finish("Cone");
}

std::unique_ptr<Mesh> PrimitiveMeshes::plane(float size, int cells) {
  cells = std::max(cells, 1);
  Builder b;
  const auto n = static_cast<std::uint32_t>(cells + 1);
  for (int iz = 0; iz <= cells; ++iz) {
    for (int ix = 0; ix <= cells; ++ix) {
      const float u = static_cast<float>(ix) / static_cast<float>(cells);
      const float v = static_cast<float>(iz) / static_cast<float>(cells);
      b.vertex({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
    }
  }
  for (std::uint32_t iz = 0; iz < static_cast<std::uint32_t>(cells); ++iz) {
    for (std::uint32_t ix = 0; ix < static_cast<std::uint32_t>(cells); ++ix) {
      const std::uint32_t a = iz * n + ix;  // (x0, z0)
      const std::uint32_t c = a + 1;        // (x1, z0)
      const std::uint32_t bz = a + n;       // (x0, z1)
      const std::uint32_t d = bz + 1;       // (x1, z1)
      b.triangle(a, bz, c);
      b.triangle(bz, d, c);
    }
  }
  return b.finish("Plane");
}

std::unique_ptr<Mesh> PrimitiveMeshes::quad(float size) {
  Builder b;
  const float h = size * 0.5f;
  const Vec3 n{0, 0, -1};
  const std::uint32_t a = b.vertex({-h, -h, 0}, n, {0, 0});
  const std::uint32_t c1 = b.vertex({-h, h, 0}, n, {0, 1});
  const std::uint32_t c2 = b.vertex({h, h, 0}, n, {1, 1});
  const std::uint32_t c3 = b.vertex({h, -h, 0}, n, {1, 0});
  b.triangle(a, c1, c2);
  b.triangle(a, c2, c3);
  return b.finish("Quad");
}

}  // namespace engine
