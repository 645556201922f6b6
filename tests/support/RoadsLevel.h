#pragma once
// The level of the two roads: a 10 by 16 floor with one wall, the ghost at the bottom, a
// patrol far to the left, a standing buster right of the middle facing `standingFacing`
// (270: it looks across the ghost's way up; 90: it looks away), and the bed at the top.
#include "level/LevelPlan.h"

namespace testing_support {

inline LevelPlan roadsLevel(float standingFacing) {
  LevelPlan l;
  l.name = "Fixture";
  l.floorSize = {10.0f, 16.0f};
  l.walls.push_back(WallPlan{{-3.0f, 1.0f}, {2.0f, 1.5f, 0.4f}, 0.0f});
  l.ghostStart = {0.0f, -6.0f};
  l.ghostSpeed = 4.0f;
  l.bed.position = {0.0f, 5.5f};
  BusterPlan patrol;
  patrol.patrols = true;
  patrol.spots = {{-4.0f, 6.0f}, {-4.0f, 7.5f}};
  patrol.vision = {2.0f, 60.0f};
  BusterPlan standing;
  standing.position = {3.0f, 0.0f};
  standing.facing = standingFacing;
  standing.turnEvery = 100.0f;  // stays put for the roads
  standing.vision = {4.0f, 60.0f};
  l.busters = {patrol, standing};
  l.catchDelay = 1.0f;
  return l;
}

}  // namespace testing_support
