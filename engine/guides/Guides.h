#pragma once
// Designer guides: what a component wants a level designer to see over the scene (patrol
// routes, vision radii, trigger volumes, spots, names), drawn as lines, wire spheres, boxes
// and cones, and labels in the world. A component draws them in its onDrawGuides callback,
// which the engine calls once a frame while guides are shown (GuideService.h):
//
//   void onDrawGuides(engine::Guides& guides) const override {
//     guides.setColor({1.0f, 0.3f, 0.3f, 1.0f});
//     guides.wireSphere(transform().position(), viewRadius);
//     guides.line(transform().position(), spot);
//     guides.label(spot, "spot 1");
//     guides.setMatrix(transform().localToWorldMatrix());  // later shapes in local space
//     guides.wireBox(collider.center, collider.size);
//   }
//
// Positions and sizes are in world space, or in the space of the matrix set last (an
// object's local space, where a collider's centre and size are given). Each component
// starts with white and the identity matrix. Drawing changes nothing in the game; the
// shapes are kept in world space, in the order drawn, each with its owner's name, so a
// test or a tool reads what was drawn (shapes(), GuideKind) and a renderer draws them
// (GuideLines.h turns them into segments). See examples/guides.cpp.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/guides/GuideShape.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Guides {
public:
  void setColor(const Color& color) { color_ = color; }
  const Color& color() const { return color_; }
  void setMatrix(const Mat4& matrix) { matrix_ = matrix; }
  const Mat4& matrix() const { return matrix_; }

  void line(const Vec3& from, const Vec3& to);
  void wireSphere(const Vec3& centre, float radius);
  void wireBox(const Vec3& centre, const Vec3& size);
  void solidBox(const Vec3& centre, const Vec3& size);
  // A cone from `apex` along `direction` for `length`, opening by `angleDegrees` in all
  // (a vision cone's full angle).
  void wireCone(const Vec3& apex, const Vec3& direction, float length, float angleDegrees);
  void label(const Vec3& at, std::string text);

  const std::vector<GuideShape>& shapes() const { return shapes_; }
  // How many shapes of that kind `owner` drew (any owner when empty).
  std::size_t count(GuideKind kind, std::string_view owner = {}) const;
  // The labels' texts, in the order drawn.
  std::vector<std::string> labels() const;

  // For the service: forget every shape; the next shapes are `owner`'s, in white, in world
  // space.
  void clear();
  void beginOwner(std::string owner);

private:
  Vec3 toWorld(const Vec3& p) const { return Vec3(matrix_ * Vec4(p, 1.0f)); }
  GuideShape& add(GuideKind kind);
  void box(GuideKind kind, const Vec3& centre, const Vec3& size);

  std::vector<GuideShape> shapes_;
  std::string owner_;
  Color color_ = Color::white();
  Mat4 matrix_{1.0f};
};

}  // namespace engine
