#pragma once
// The colour a particle is born with: one constant colour, or a random choice among several
// (each equally likely).
//
//   ps.main.startColor = ParticleStartColor::constant({1, 0, 0, 1});
//   ps.main.startColor = ParticleStartColor::among({red, green, blue});
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/random/EffectsRandom.h"

namespace engine {

struct ParticleStartColor {
  std::vector<Color> colors{Color::white()};

  static ParticleStartColor constant(const Color& c) { return {{c}}; }
  static ParticleStartColor among(std::vector<Color> choices) { return {std::move(choices)}; }
  void setConstant(const Color& c) { colors.assign(1, c); }
  bool isConstant() const { return colors.size() <= 1; }
  // The constant colour (white when the list is empty); the first choice otherwise.
  Color color() const { return colors.empty() ? Color::white() : colors.front(); }
  Color pick() const {
    if (isConstant()) return color();
    const int last = static_cast<int>(colors.size()) - 1;
    return colors[static_cast<std::size_t>(EffectsRandom::rangeInt(0, last))];
  }

  static void describe(TypeBuilder<ParticleStartColor>& t) { t.field("colors", &ParticleStartColor::colors); }
};

}  // namespace engine
