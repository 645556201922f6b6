/*
 * Turns one guide shape into straight world-space segments, appended to the caller's list without
 * clearing it. Round outlines come from circle(), which needs two perpendicular unit vectors to
 * keep its radius true. Boxes go through corners(), whose index bits both the edge loop and
 * solidFaces() depend on.
 */
#include "engine/guides/GuideLines.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

void circle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, const Color& c, std::vector<GuideSegment>& out) {
  constexpr float kStep = 6.2831853f / static_cast<float>(GuideLines::kCircleSegments);
  Vec3 previous = centre + u * radius;
  // Runs up to and including kCircleSegments, so the last point, a full turn round, closes the
  // ring.
  for (int i = 1; i <= GuideLines::kCircleSegments; ++i) {
    const float a = kStep * static_cast<float>(i);
    const Vec3 next = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
    out.push_back({previous, next, c});
    previous = next;
  }
}

std::array<Vec3, 8> corners(const Mat4& box) {
  std::array<Vec3, 8> c{};
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks the x side, bit 1 the y side, bit 2 the z side: i = 5 gives (0.5, -0.5,
    // 0.5).
    const Vec4 local((i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f, (i & 4) != 0 ? 0.5f : -0.5f, 1.0f);
    c[static_cast<std::size_t>(i)] = Vec3(box * local);
  }
  return c;
}

}  // namespace

void GuideLines::append(const GuideShape& s, std::vector<GuideSegment>& out) {
  switch (s.kind) {
    case GuideKind::Line:
      out.push_back({s.from, s.to, s.color});
      break;
    case GuideKind::WireSphere:
    {
      // The horizontal circle is what a designer reads off a level seen from above; the
      // upright ones only give it depth, at half strength.
      Color upright = s.color;
      upright.a *= 0.5f;
      circle(s.from, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, s.radius, s.color, out);
      circle(s.from, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, s.radius, upright, out);
      circle(s.from, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, s.radius, upright, out);
      break;
    }
    case GuideKind::WireBox:
    case GuideKind::SolidBox: {
      const std::array<Vec3, 8> c = corners(s.box);
      // Joins a corner to those reached by setting one clear bit, so an edge appears once, from
      // its lower index: corner 0 gives 0-1, 0-2 and 0-4, corner 7 none.
      for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
          if ((i & bit) == 0) out.push_back({c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i | bit)], s.color});
      break;
    }
    case GuideKind::WireCone: {
      const Vec3 axis = s.to - s.from;
      const float length = glm::length(axis);
      // Written as a negation so that a NaN length leaves here as well as zero, before the
      // division.
      if (!(length > 0.0f)) break;
      const Vec3 w = axis / length;
      // Any direction across the axis, then the one across both.
      const Vec3 side = std::fabs(w.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
      // The switch of side above keeps it well away from parallel to w, where the cross product
      // would shrink to nothing and not normalize. w and u are perpendicular unit vectors, so v
      // already has length 1.
      const Vec3 u = glm::normalize(glm::cross(side, w));
      const Vec3 v = glm::cross(w, u);
      circle(s.to, u, v, s.radius, s.color, out);
      for (const Vec3& d : {u, v, -u, -v}) out.push_back({s.from, s.to + d * s.radius, s.color});
      break;
    }
    case GuideKind::Label:
      break;
  }
}

std::array<std::array<Vec3, 4>, 6> GuideLines::solidFaces(const GuideShape& box) {
  // Each face lists its corners round the rim, one bit changing at a time (0, 2, 6, 4), so
  // neighbours in the list share an edge.
  const std::array<Vec3, 8> c = corners(box.box);
  // Corners by their bits: 1 is +x, 2 is +y, 4 is +z.
  return {{{c[0], c[2], c[6], c[4]},
           {c[1], c[3], c[7], c[5]},
           {c[0], c[1], c[5], c[4]},
           {c[2], c[3], c[7], c[6]},
           {c[0], c[1], c[3], c[2]},
           {c[4], c[5], c[7], c[6]}}};
}

}  // namespace engine
