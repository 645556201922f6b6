/*
 * Builds curves from keys and evaluates them by finding the two keys around a time, then blending
 * their values and slopes with cubic Hermite weights. Times outside the keys return before any
 * blending.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  const float span = t1 - t0;
  const float slope = span != 0.0f ? (v1 - v0) / span : 0.0f;
  AnimationCurve c;
  c.addKey(t0, v0, slope, slope);
  c.addKey(t1, v1, slope, slope);
  return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.addKey(t0, v0);
  c.addKey(t1, v1);
  return c;
}

void AnimationCurve::addKey(const Keyframe& key) {
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (!(time > keys.front().time)) return keys.front().value;  // NaN reads the first key
  if (time >= keys.back().time) return keys.back().value;
  // Few keys: a straight walk, which also stays in bounds for keys out of order.
  std::size_t next = 1;
  while (next + 1 < keys.size() && keys[next].time <= time) ++next;
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  const float span = b.time - a.time;
  // Keys in order always leave a span above 0 here; this catches keys out of order or with a NaN
  // time before the division.
  if (!(span > 0.0f)) return b.value;
  // A slope that is not finite makes a step: the earlier value holds until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float s = std::clamp((time - a.time) / span, 0.0f, 1.0f);
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Slopes are per unit of time, so span scales them to s. From (0, 0) to (2, 4) with both slopes
  // 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
