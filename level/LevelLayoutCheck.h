#pragma once
// Checks where things are in a level that read cleanly: the ghost's start, the bed and its
// markers, the busters' posts and spots and the route's points on the floor; the ghost's
// start, the markers, spots and route points out of the walls; patrols that do not walk
// through walls; a way from the ghost's start to the bed around the walls (a walk on a
// grid, with the ghost's body); and no buster that sees the ghost where it starts.
//
// Each fault goes to the reader with the JSON pointer of what is misplaced.
#include "level/JsonFileReader.h"
#include "level/LevelBuilder.h"
#include "level/LevelRoute.h"
#include "level/LevelPlan.h"

class LevelLayoutCheck {
public:
  // The ghost's body and the bed's trigger volume, as the level builder makes them.
  static constexpr float kGhostRadius = LevelBuilder::kGhostRadius;
  static constexpr float kBedHalfWidth = LevelBuilder::kBedWidth * 0.5f;    // along the bed's x
  static constexpr float kBedHalfLength = LevelBuilder::kBedLength * 0.5f;  // along the bed's z

  static void check(const LevelPlan& level, const LevelRoute& route, JsonFileReader& report);
};
