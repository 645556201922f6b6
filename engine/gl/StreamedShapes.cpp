/*
 * Turns sprites, lines and particles into triangles appended to a StreamedMesh, leaving what it
 * already holds in place. Each append function notes the vertex count before it adds its own and
 * offsets its indices by that. Lines and particles come out in world space and face the viewer
 * described by a ViewFacing; sprites stay in the object's own space, so the caller has to apply
 * its transform. Input with nothing to show adds nothing.
 */
#include "engine/gl/StreamedShapes.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A unit vector across the line at a point: square to its direction and to the view.
Vec3 across(const Vec3& direction, const Vec3& towardViewer, const ViewFacing& view) {
  // For unit vectors the length is the sine of the angle between them, near 0 when the line points
  // at the viewer.
  Vec3 side = glm::cross(direction, towardViewer);
  float length = glm::length(side);
  if (length < 1e-6f) {
    // Seen end on: any direction square to the line will do; take the view's up or right.
    side = glm::cross(direction, view.up);
    length = glm::length(side);
    // The line also runs along the view's up, so right, which is square to up, gives a usable
    // result.
    if (length < 1e-6f) {
      side = glm::cross(direction, view.right);
      length = glm::length(side);
    }
  }
  return length < 1e-6f ? view.right : side / length;
}

}  // namespace

// Expects the four corners in order round the quad from first: with first 8 the triangles are 8,
// 9, 10 and 8, 10, 11.
void StreamedMesh::addQuad(std::uint32_t first) {
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

ViewFacing ViewFacing::of(const Camera& camera) {
  const Transform& t = camera.transform();
  ViewFacing v;
  v.position = t.position();
  const Quat r = t.rotation();
  v.right = r * axis::right;
  v.up = r * axis::up;
  v.forward = r * axis::forward;
  v.orthographic = camera.orthographic();
  return v;
}

Vec3 ViewFacing::towardViewer(const Vec3& point) const {
  if (orthographic) return -forward;
  const Vec3 d = position - point;
  const float length = glm::length(d);
  // A point at the camera itself has no direction to it; dividing would give NaN.
  return length > 1e-6f ? d / length : -forward;
}

void appendSprite(StreamedMesh& mesh, const SpriteRenderer& renderer) {
  const Sprite* sprite = renderer.sprite();
  if (sprite == nullptr) return;
  const Vec2 size = sprite->worldSize();
  // Written as a negated test so that a NaN size is rejected too.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
  const Vec2 pivot = sprite->pivot();
  // The pivot is a fraction of the size and lands on the origin: width 2 with pivot 0.25 spans
  // -0.5 to 1.5.
  float x0 = -pivot.x * size.x;
  float x1 = (1.0f - pivot.x) * size.x;
  float y0 = -pivot.y * size.y;
  float y1 = (1.0f - pivot.y) * size.y;
  // A flip mirrors the picture through the object's origin, where the pivot sits.
  if (renderer.flipX()) {
    x0 = -x0;
    x1 = -x1;
  }
  if (renderer.flipY()) {
    y0 = -y0;
    y1 = -y1;
  }
  const Vec4 uv = sprite->uvRect();
  const Color c = renderer.color();
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  const Vec3 n{0.0f, 0.0f, -1.0f};
  mesh.vertices.push_back({{x0, y0, 0.0f}, n, {uv.x, uv.y}, c});
  mesh.vertices.push_back({{x0, y1, 0.0f}, n, {uv.x, uv.w}, c});
  mesh.vertices.push_back({{x1, y1, 0.0f}, n, {uv.z, uv.w}, c});
  mesh.vertices.push_back({{x1, y0, 0.0f}, n, {uv.z, uv.y}, c});
  mesh.addQuad(first);
}

void appendLine(StreamedMesh& mesh, const LineRenderer& line, const ViewFacing& view) {
  const int count = line.positionCount();
  if (count < 2) return;
  std::vector<Vec3> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) points.push_back(line.worldPosition(i));
  // Two points cannot enclose anything, so closing them would only draw the same segment twice.
  const bool loop = line.loop() && count > 2;
  if (loop) points.push_back(points.front());

  // Width and colour follow the distance along the line (the point index when it has no
  // length at all).
  const std::size_t n = points.size();
  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = along.back();
  // Points at distances 0, 1 and 4 get 0, 0.25 and 1.
  for (std::size_t i = 0; i < n; ++i)
    along[i] = total > 1e-6f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);

  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its neighbour before to its neighbour after, so
    // that the strip bends evenly at corners; a closed line wraps round at its ends.
    Vec3 before = points[i > 0 ? i - 1 : (loop ? n - 2 : 0)];
    // In a closed line the last point repeats the first, so the neighbours are n - 2 and 1: for a
    // square n is 5, and points 0 and 4 both use 3 and 1.
    Vec3 after = points[i + 1 < n ? i + 1 : (loop ? 1 : n - 1)];
    Vec3 direction = after - before;
    // Neighbours coincide when a line doubles back; normalizing a zero vector would give NaN,
    // hence the two fallbacks.
    if (glm::length(direction) < 1e-6f) direction = points[n - 1] - points[0];
    if (glm::length(direction) < 1e-6f) direction = view.right;
    direction = glm::normalize(direction);
    const Vec3 side = across(direction, view.towardViewer(points[i]), view);
    const float t = along[i];
    const float half = 0.5f * (line.startWidth() + (line.endWidth() - line.startWidth()) * t);
    const Color c = mix(line.startColor(), line.endColor(), t);
    const Vec3 normal = view.towardViewer(points[i]);
    mesh.vertices.push_back({points[i] - side * half, normal, {t, 0.0f}, c});
    mesh.vertices.push_back({points[i] + side * half, normal, {t, 1.0f}, c});
  }
  // Each point owns two vertices, and neighbouring pairs form a quad: the second segment uses 2,
  // 3, 5 and 2, 5, 4, counted from first.
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    const std::uint32_t a = first + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void appendParticles(StreamedMesh& mesh, const ParticleSystem& system, const ViewFacing& view) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const bool local = system.main.simulationSpace == ParticleSpace::Local;
  const Mat4 toWorld = local ? system.transform().localToWorldMatrix() : Mat4(1.0f);
  mesh.vertices.reserve(mesh.vertices.size() + particles.size() * 4);
  mesh.indices.reserve(mesh.indices.size() + particles.size() * 6);
  const Vec3 normal = -view.forward;
  for (const Particle& p : particles) {
    // Only the centre goes through the matrix; the quad's sides come from the view and p.size.
    const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
    const float half = p.size * 0.5f;
    const Vec3 r = view.right * half;
    const Vec3 u = view.up * half;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - r - u, normal, {0.0f, 0.0f}, p.color});
    mesh.vertices.push_back({centre - r + u, normal, {0.0f, 1.0f}, p.color});
    mesh.vertices.push_back({centre + r + u, normal, {1.0f, 1.0f}, p.color});
    mesh.vertices.push_back({centre + r - u, normal, {1.0f, 0.0f}, p.color});
    mesh.addQuad(first);
  }
}

}  // namespace engine
