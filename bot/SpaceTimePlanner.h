#pragma once
// The autoplayer's search: A* over (floor cell, time) from where the ghost is to a cell
// that touches the bed, one step to any of the eight neighbouring cells at the planning
// speed or a wait of one time bin, every step kept out of sight of the busters as the
// danger map foresees them. Estimate: the walking distance round the walls at planning
// speed, so the first plan found arrives earliest. Reaching the bed also needs the spot
// beside it, where the ghost waits through the reaper fight, to stay unseen.
//
// When the bed cannot be reached within the horizon, the plan goes as near it as it can
// while staying safe for a few seconds at least, and says so (reachesGoal false); the
// autoplayer plans again soon after.
#include <functional>

#include "bot/DangerMap.h"
#include "bot/FloorGrid.h"
#include "bot/PlanSettings.h"
#include "bot/TimedPath.h"

class SpaceTimePlanner {
public:
  struct Result {
    TimedPath path;  // times from 0, the moment of planning
    int expansions = 0;
  };

  SpaceTimePlanner(const FloorGrid& grid, DangerMap& danger, const PlanSettings& settings)
      : grid_(grid), danger_(danger), settings_(settings) {}

  // `arrivalSafe(t)`: whether arriving at the bed `t` seconds from now leaves the ghost
  // unseen through the fight.
  Result plan(engine::Vec2 start, float speed, const std::function<bool(float)>& arrivalSafe);

private:
  bool spanSafe(int cell, float from, float to);

  const FloorGrid& grid_;
  DangerMap& danger_;
  PlanSettings settings_;
};
