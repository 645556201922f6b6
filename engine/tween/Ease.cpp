#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Overshoot of the back curves, and the larger one the in-and-out back uses so that each
// half overshoots by about the same share as a whole in or out curve.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Angular frequencies of the elastic curves (periods of 0.3 and, in and out, 0.45).
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// The "in" member of each polynomial family, and its mirror images.
float inPower(float t, int n) { return power(t, n); }
float outPower(float t, int n) { return 1.0f - power(1.0f - t, n); }
float inOutPower(float t, int n) {
  return t < 0.5f ? 0.5f * power(2.0f * t, n) : 1.0f - 0.5f * power(2.0f - 2.0f * t, n);
}

float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float shaped(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad: return inPower(t, 2);
    case Ease::OutQuad: return outPower(t, 2);
    case Ease::InOutQuad: return inOutPower(t, 2);
    case Ease::InCubic: return inPower(t, 3);
    case Ease::OutCubic: return outPower(t, 3);
    case Ease::InOutCubic: return inOutPower(t, 3);
    case Ease::InQuart: return inPower(t, 4);
    case Ease::OutQuart: return outPower(t, 4);
    case Ease::InOutQuart: return inOutPower(t, 4);
    case Ease::InQuint: return inPower(t, 5);
    case Ease::OutQuint: return outPower(t, 5);
    case Ease::InOutQuint: return inOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
    }
    case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic: {
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s : 0.5f * std::exp2(-20.0f * t + 10.0f) * s + 1.0f;
    }
    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - outBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + outBounce(2.0f * t - 1.0f));
  }
  return t;  // a number outside the set, from designer data
}

constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float applyEase(Ease ease, float t) {
  // The ends are exact whatever rounding the formulas do (the expo curves, for one, stop
  // a thousandth short of them).
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return shaped(ease, t);
}

const char* easeName(Ease ease) {
  const auto i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

}  // namespace engine
