#pragma once
// Places a level's decorations: Poisson disc points over the floor, seeded from the level's
// name so that a level always looks the same, kept off everything that plays (the walls,
// the busters' spots and posts, the designer's route, the ghost's start, the bed and its
// markers) and off the floor's edge, and at most the level's count of them, a random pick
// from what is left. Each gets a template variant, a turn and a size of its own.
//
//   level.decorations = DecorationScatter::place(level, route);
//
// The draws go through ScopedRandomSeed: the game's random sequence is left where it was,
// so placing decorations never changes how a level plays.
#include <cstdint>
#include <string_view>
#include <vector>

#include "level/LevelPlan.h"
#include "level/LevelRoute.h"

class DecorationScatter {
public:
  // How far a decoration's centre stays from what it must not cover.
  static constexpr float kClearOfWalls = 0.3f;
  static constexpr float kClearOfBed = 0.35f;
  static constexpr float kClearOfFloorEdge = 0.3f;
  static constexpr float kClearOfPosts = 0.55f;   // busters' spots and posts, the bed's markers
  static constexpr float kClearOfRoute = 0.55f;   // the ghost's body and a little
  static constexpr float kClearOfStart = 0.75f;
  // The variant is a number the looks count round the theme's templates.
  static constexpr int kVariants = 1 << 10;

  static std::vector<DecorationPlan> place(const LevelPlan& level, const LevelRoute& route);
  // Whether a decoration at `p` keeps clear of everything above.
  static bool isClear(const LevelPlan& level, const LevelRoute& route, engine::Vec2 p);
  // The seed of a level's decorations: the same name, the same seed, on every platform.
  static std::uint64_t seedOf(std::string_view levelName);
};
