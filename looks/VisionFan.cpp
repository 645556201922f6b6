#include "looks/VisionFan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "looks/EffectTargets.h"

using engine::Vec2;
using engine::Vec3;

std::vector<Vec3> visionRim(engine::Physics& physics, const Vec3& eye, float yawDegrees, float radius, float angle,
                            engine::LayerMask blockers, int rays) {
  std::vector<Vec3> rim;
  if (!(radius > 0.0f) || !(angle > 0.0f) || rays < 2) return rim;
  rim.reserve(static_cast<std::size_t>(rays));
  engine::RaycastHit hit;
  for (int i = 0; i < rays; ++i) {
    // As the vision's DirFromAngle: degrees from +z toward +x, added to the yaw.
    const float a = (yawDegrees - angle * 0.5f + angle * static_cast<float>(i) / static_cast<float>(rays - 1)) *
                    engine::kDeg2Rad;
    const Vec3 direction{std::sin(a), 0.0f, std::cos(a)};
    const bool blocked = physics.raycast(eye, direction, hit, radius, blockers);
    rim.push_back(eye + direction * (blocked ? hit.distance : radius));
  }
  return rim;
}

namespace {

// Across the fan (u is the distance from the eye over the radius): lighter near the
// buster, stronger outward, so the fan reads as reaching out from it. The last texels are
// the edge line's: nearly opaque and darker, so the fan's outline stays clear on the light
// floor without the inside hiding it.
constexpr float kFillReach = 0.9f;  // the fill never reaches the edge line's texels
constexpr float kEdgeU = 0.99f;
// The edge line's width, in world units (the floor's tiles are 1 unit).
constexpr float kEdgeWidth = 0.07f;

engine::Texture& fanRamp(LookKit& kit) {
  return kit.texture("vision ramp", [] {
    static constexpr int kWidth = 64;
    auto texture = std::make_unique<engine::Texture>(kWidth, 2, engine::Color::white());
    texture->setName("Vision ramp");
    for (int x = 0; x < kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kWidth;
      const engine::Color texel = u > 0.96f ? engine::Color{0.78f, 0.78f, 0.78f, 0.95f}
                                            : engine::Color{1.0f, 1.0f, 1.0f, 0.34f + 0.2f * std::min(u, kFillReach)};
      for (int y = 0; y < 2; ++y) texture->setPixel(x, y, texel);
    }
    return texture;
  });
}

// Adds the quad a, b, c, d (a and b on the outline, c and d inside) facing up.
void edgeQuad(std::vector<Vec3>& positions, std::vector<Vec2>& uvs, std::vector<std::uint32_t>& indices,
              const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const auto first = static_cast<std::uint32_t>(positions.size());
  for (const Vec3& p : {a, b, c, d}) {
    positions.push_back(p);
    uvs.push_back({kEdgeU, 0.5f});
  }
  // Triangles (a, b, c) and (b, d, c), or the other way round if that one faces down.
  const bool up = glm::cross(b - a, c - a).y > 0.0f;
  if (up) indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
  else indices.insert(indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
}

// The offset, kEdgeWidth long, across the segment from `from` to `to`, toward `inside`.
Vec3 inward(const Vec3& from, const Vec3& to, const Vec3& inside) {
  const Vec3 along = to - from;
  Vec3 across{-along.z, 0.0f, along.x};
  const float length = glm::length(across);
  if (!(length > 1e-6f)) return Vec3(0.0f);
  across /= length;
  if (glm::dot(across, inside - (from + to) * 0.5f) < 0.0f) across = -across;
  return across * kEdgeWidth;
}

// The fan's outline as a line inside its edge: along the rim (inset toward the eye) and
// down both sides to the eye. `positions` holds the eye at 0 and the rim after it.
void addEdge(std::vector<Vec3>& positions, std::vector<Vec2>& uvs, std::vector<std::uint32_t>& indices) {
  const std::size_t rimCount = positions.size() - 1;
  if (rimCount < 2) return;
  const std::vector<Vec3> fan(positions.begin(), positions.end());
  auto inset = [&](std::size_t i) {
    const Vec3& p = fan[i];
    const float reach = glm::length(p);
    return reach > kEdgeWidth ? p * ((reach - kEdgeWidth) / reach) : Vec3(0.0f);
  };
  for (std::size_t i = 1; i < rimCount; ++i) edgeQuad(positions, uvs, indices, fan[i], fan[i + 1], inset(i), inset(i + 1));
  const Vec3& eye = fan[0];
  const Vec3 left = inward(eye, fan[1], fan[2]);
  edgeQuad(positions, uvs, indices, eye, fan[1], eye + left, fan[1] + left);
  const Vec3 right = inward(eye, fan[rimCount], fan[rimCount - 1]);
  edgeQuad(positions, uvs, indices, eye, fan[rimCount], eye + right, fan[rimCount] + right);
}

}  // namespace

int visionRayCount(float angle) { return std::clamp(static_cast<int>(angle / 3.0f) + 2, 8, 72); }

void VisionFan::build(LookKit& kit) {
  if (fan_) return;
  eyes_ = getComponent<EnemyFieldofView>();
  buster_ = getComponent<GhostBuster>();
  engine::Transform& fan = LookKit::addPivot(transform(), "VisionFan", {0.0f, kLift, 0.0f});
  fan_ = fan;
  mesh_ = std::make_unique<engine::Mesh>();
  mesh_->setName("Vision fan");
  fan.object().addComponent<engine::MeshFilter>().setMesh(mesh_.get());
  engine::Texture& ramp = fanRamp(kit);
  calm_ = kit.transparentTextured("cone", ramp);
  alert_ = kit.transparentTextured("coneAlert", ramp);
  auto& renderer = fan.object().addComponent<engine::MeshRenderer>();
  renderer.setSharedMaterial(calm_.get());
  renderer_ = renderer;
  effect_targets::handToSetter(object(), renderer);
  rebuild();
}

void VisionFan::showMaterial(engine::MeshRenderer& renderer, bool alert) {
  engine::Material* wanted = alert ? alert_.get() : calm_.get();
  if (wanted == nullptr) return;
  if (!renderer.hasOwnMaterial()) {
    if (alert != alerted_) renderer.setSharedMaterial(wanted);
  } else if (alert != alerted_ || wanted->revision() != shownRevision_) {
    // An effect's own copy (the flash, made from whichever material was on when the ghost
    // was seen): it keeps its effect values and takes the colour of the material the cone
    // should show, now and whenever a theme repaints that material.
    renderer.material()->setColor(wanted->color());
  }
  alerted_ = alert;
  shownRevision_ = wanted->revision();
}

void VisionFan::onLateFrame() {
  const EnemyFieldofView* eyes = eyes_.get();
  if (eyes == nullptr || !fan_) return;
  if (engine::MeshRenderer* r = renderer_.get()) {
    const GhostBuster* b = buster_.get();
    showMaterial(*r, b != nullptr && b->hasShot());
  }
  const Vec3 eye = transform().position();
  const engine::Quat turn = transform().rotation();
  // Walls do not move: the same pose casts the same fan.
  if (eye == lastEye_ && turn == lastTurn_ && eyes->viewRadius == lastRadius_ && eyes->viewAngle == lastAngle_) return;
  rebuild();
}

void VisionFan::rebuild() {
  const EnemyFieldofView* eyes = eyes_.get();
  engine::Transform* fan = fan_.get();
  if (eyes == nullptr || fan == nullptr || !mesh_) return;
  lastEye_ = transform().position();
  lastTurn_ = transform().rotation();
  lastRadius_ = eyes->viewRadius;
  lastAngle_ = eyes->viewAngle;
  ++rebuilds_;
  auto& physics = world().service<engine::Physics>();
  const float yaw = transform().eulerAngles().y;
  rim_ = visionRim(physics, lastEye_, yaw, eyes->viewRadius, eyes->viewAngle, eyes->objstacleMask,
                   visionRayCount(eyes->viewAngle));
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  if (!rim_.empty()) {
    positions.reserve(rim_.size() + 1);
    positions.push_back(Vec3(0.0f));
    uvs.push_back({0.0f, 0.5f});
    for (const Vec3& p : rim_) {
      Vec3 local = fan->inverseTransformPoint(p);
      local.y = 0.0f;
      positions.push_back(local);
      uvs.push_back({std::min(glm::length(p - lastEye_) / eyes->viewRadius, kFillReach), 0.5f});
    }
    // Left to right is clockwise seen from above: each (centre, i, i + 1) faces up.
    for (std::uint32_t i = 1; i + 1 < positions.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
    addEdge(positions, uvs, indices);
  }
  mesh_->clear();
  mesh_->setNormals(std::vector<Vec3>(positions.size(), Vec3{0.0f, 1.0f, 0.0f}));
  mesh_->setPositions(std::move(positions));
  mesh_->setUvs(std::move(uvs));
  mesh_->setIndices(std::move(indices));
}
