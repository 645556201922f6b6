#include "looks/DecorationMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace decoration_meshes {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kFlatLift = 0.04f;  // of the shape's size: above the floor, below the cones

struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(const Vec3& p, const Vec3& n) {
    positions.push_back(p);
    normals.push_back(n);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  std::unique_ptr<engine::Mesh> done(const char* name) {
    auto m = std::make_unique<engine::Mesh>();
    m->setName(name);
    m->setUvs(std::vector<Vec2>(positions.size(), Vec2(0.5f)));
    m->setPositions(std::move(positions));
    m->setNormals(std::move(normals));
    m->setIndices(std::move(indices));
    return m;
  }
  // A flat fan facing up round the centre, through the rim's points in turn.
  void flatFan(const std::vector<Vec2>& rim) {
    const Vec3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t centre = vertex({0.0f, kFlatLift, 0.0f}, up);
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (const Vec2 p : rim) vertex({p.x, kFlatLift, p.y}, up);
    const auto count = static_cast<std::uint32_t>(rim.size());
    // The rim goes clockwise seen from above (from +z toward +x), so (centre, i, i + 1) faces up.
    for (std::uint32_t i = 0; i < count; ++i) indices.insert(indices.end(), {centre, first + i, first + (i + 1) % count});
  }
};

Vec2 around(float turn, float radius) { return {std::sin(turn * kTwoPi) * radius, std::cos(turn * kTwoPi) * radius}; }

std::unique_ptr<engine::Mesh> tuft() {
  Builder b;
  constexpr int kBlades = 7;
  for (int i = 0; i < kBlades; ++i) {
    // Uneven turns and heights, so the clump does not look stamped.
    const float turn = (static_cast<float>(i) + 0.37f * static_cast<float>(i % 2)) / kBlades;
    const float height = 0.5f + 0.3f * static_cast<float>((i * 3) % kBlades) / kBlades;
    const Vec2 out = around(turn, 1.0f);
    const Vec2 side{out.y, -out.x};
    const Vec2 base = out * 0.12f;
    const Vec2 tip = out * 0.45f;
    const Vec3 normal = glm::normalize(Vec3{out.x * 0.6f, 1.0f, out.y * 0.6f});
    const std::uint32_t l = b.vertex({base.x + side.x * 0.08f, 0.0f, base.y + side.y * 0.08f}, normal);
    const std::uint32_t r = b.vertex({base.x - side.x * 0.08f, 0.0f, base.y - side.y * 0.08f}, normal);
    const std::uint32_t t = b.vertex({tip.x, height, tip.y}, normal);
    // Both windings: a blade is seen from whichever side the camera is on.
    b.indices.insert(b.indices.end(), {l, r, t, l, t, r});
  }
  return b.done("Decoration tuft");
}

std::unique_ptr<engine::Mesh> tile() {
  Builder b;
  std::vector<Vec2> rim;
  for (int i = 0; i < 8; ++i) rim.push_back(around((static_cast<float>(i) + 0.5f) / 8.0f, 0.5f));
  b.flatFan(rim);
  return b.done("Decoration tile");
}

std::unique_ptr<engine::Mesh> sparkle() {
  Builder b;
  std::vector<Vec2> rim;
  for (int i = 0; i < 8; ++i) rim.push_back(around(static_cast<float>(i) / 8.0f, i % 2 == 0 ? 0.5f : 0.11f));
  b.flatFan(rim);
  return b.done("Decoration sparkle");
}

}  // namespace

bool isShape(std::string_view shape) { return shape == "tuft" || shape == "tile" || shape == "sparkle"; }

std::unique_ptr<engine::Mesh> make(std::string_view shape) {
  if (shape == "tuft") return tuft();
  if (shape == "tile") return tile();
  if (shape == "sparkle") return sparkle();
  return nullptr;
}

}  // namespace decoration_meshes
