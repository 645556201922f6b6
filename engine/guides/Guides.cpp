/*
 * Records drawn shapes in world space, in drawing order. The drawing calls go through add(), which
 * stamps the current colour and owner, and then apply the current matrix at once, so a later
 * setColor() or setMatrix() leaves earlier shapes alone.
 */
#include "engine/guides/Guides.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The reference points into the vector and holds only until the next shape is added.
GuideShape& Guides::add(GuideKind kind) {
  GuideShape& s = shapes_.emplace_back();
  s.kind = kind;
  s.color = color_;
  s.owner = owner_;
  return s;
}

void Guides::line(const Vec3& from, const Vec3& to) {
  GuideShape& s = add(GuideKind::Line);
  s.from = toWorld(from);
  s.to = toWorld(to);
}

void Guides::wireSphere(const Vec3& centre, float radius) {
  // A sphere stays round: the matrix's largest scale sizes it.
  const float scale = std::max({glm::length(Vec3(matrix_[0])), glm::length(Vec3(matrix_[1])), glm::length(Vec3(matrix_[2]))});
  GuideShape& s = add(GuideKind::WireSphere);
  s.from = toWorld(centre);
  // A negative radius counts by its size: -2 under axis scales 1, 2 and 3 gives 6.
  s.radius = std::fabs(radius) * scale;
}

void Guides::box(GuideKind kind, const Vec3& centre, const Vec3& size) {
  GuideShape& s = add(kind);
  // The size applies first, about the box's own centre, then the move to centre, then the current
  // matrix; another order would scale the offset too.
  s.box = glm::scale(glm::translate(matrix_, centre), size);
  s.from = toWorld(centre);
}

void Guides::wireBox(const Vec3& centre, const Vec3& size) { box(GuideKind::WireBox, centre, size); }
void Guides::solidBox(const Vec3& centre, const Vec3& size) { box(GuideKind::SolidBox, centre, size); }

void Guides::wireCone(const Vec3& apex, const Vec3& direction, float length, float angleDegrees) {
  const float along = glm::length(direction);
  const Vec3 axis = along > 0.0f ? direction / along : Vec3(0.0f, 0.0f, 1.0f);
  // Half the full angle, in radians. The clamp keeps the half at 89.5 degrees or less, short of 90
  // where the tangent runs off to infinity; a full angle of 90 gives a base radius equal to the
  // length.
  const float half = std::clamp(std::fabs(angleDegrees), 0.0f, 179.0f) * 0.5f * 0.017453292f;
  GuideShape& s = add(GuideKind::WireCone);
  s.from = toWorld(apex);
  s.to = toWorld(apex + axis * length);
  // The base's radius in world units, measured after the matrix like the axis.
  s.radius = glm::length(s.to - s.from) * std::tan(half);
}

void Guides::label(const Vec3& at, std::string text) {
  GuideShape& s = add(GuideKind::Label);
  s.from = toWorld(at);
  s.text = std::move(text);
}

std::size_t Guides::count(GuideKind kind, std::string_view owner) const {
  return static_cast<std::size_t>(std::count_if(shapes_.begin(), shapes_.end(), [&](const GuideShape& s) {
    return s.kind == kind && (owner.empty() || s.owner == owner);
  }));
}

std::vector<std::string> Guides::labels() const {
  std::vector<std::string> out;
  for (const GuideShape& s : shapes_)
    if (s.kind == GuideKind::Label) out.push_back(s.text);
  return out;
}

void Guides::clear() {
  shapes_.clear();
  beginOwner({});
}

void Guides::beginOwner(std::string owner) {
  owner_ = std::move(owner);
  // Colour and matrix go back to their defaults so that one component's settings don't leak into
  // the next one's shapes.
  color_ = Color::white();
  matrix_ = Mat4{1.0f};
}

}  // namespace engine
