#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) is shaped over its
// duration. The classic set: linear, and sine, quad, cubic, quart, quint, expo, circ, back,
// elastic and bounce, each easing in (slow start), out (slow end) or in and out.
//
//   float shaped = engine::applyEase(engine::Ease::OutQuad, 0.5f);   // 0.75
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1; back and elastic overshoot in
// between. Designer data stores an easing as its number; a number outside the set reads
// as linear.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// How many easings there are (they are numbered 0 to kEaseCount - 1).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress for a linear progress t; t is clamped to [0, 1].
float applyEase(Ease ease, float t);

// The easing's name as written above ("OutQuad"), for logs and tools.
const char* easeName(Ease ease);

}  // namespace engine
