#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/random/Random.h"

namespace engine {

namespace {

// However large the vibrato, a shake keeps at most this many offsets.
constexpr int kMaxOffsets = 4096;

Vec3 randomDirection() {
  const float z = Random::range(-1.0f, 1.0f);
  const float a = Random::range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// A unit axis at right angles to the unit direction d, in a random direction about it.
Vec3 randomPerpendicular(const Vec3& d) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Vec3 c = glm::cross(d, randomDirection());
    const float len = glm::length(c);
    if (len > 1e-3f) return c / len;
  }
  const Vec3 c = glm::cross(d, std::abs(d.y) < 0.9f ? axis::up : axis::right);
  return glm::normalize(c);
}

// Strength per axis as a size: a negative one shakes as its positive, a non-number not at all.
Vec3 sizeOf(const Vec3& strength) {
  Vec3 s = glm::abs(strength);
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(s[i])) s[i] = 0.0f;
  return s;
}

}  // namespace

ShakeTween::ShakeTween(ObjectId transform, float duration, const Vec3& strength, int vibrato, float randomness,
                       bool fadeOut)
    : Tween(transform, duration),
      strength_(sizeOf(strength)),
      vibrato_(vibrato),
      randomness_(std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeTween::makePath() {
  const double wanted = std::round(static_cast<double>(vibrato_) * static_cast<double>(duration()));
  const int count = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxOffsets)));
  path_.clear();
  path_.reserve(static_cast<std::size_t>(count) + 2);
  path_.emplace_back(0.0f);
  Vec3 direction = randomDirection();
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      const float turn = Random::range(-randomness_, randomness_);
      direction = glm::normalize(rotation::angleAxis(turn, randomPerpendicular(direction)) * -direction);
    }
    const float fade = fadeOut_ ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    // Normalising may leave a component a rounding above 1: clamp to the strength box.
    path_.push_back(glm::clamp(direction * strength_ * fade, -strength_, strength_));
  }
  path_.emplace_back(0.0f);
}

Vec3 ShakeTween::offsetAt(float progress) const {
  if (path_.size() < 2) return Vec3{0.0f};
  const auto segments = static_cast<float>(path_.size() - 1);
  const float s = std::clamp(progress, 0.0f, 1.0f) * segments;
  const auto i = std::min(static_cast<std::size_t>(s), path_.size() - 2);
  const float f = s - static_cast<float>(i);
  return path_[i] + (path_[i + 1] - path_[i]) * f;
}

bool ShakeTween::begin(EngineObject& target) {
  rest_ = static_cast<Transform&>(target).localPosition();
  makePath();
  return true;
}

bool ShakeTween::write(EngineObject& target, float eased) {
  auto& t = static_cast<Transform&>(target);
  t.setLocalPosition(eased == 1.0f ? rest_ : rest_ + offsetAt(eased));
  return true;
}

}  // namespace engine
