#pragma once
// Where the busters may see the ghost, over the time of one plan. A cell is unsafe in a
// time bin when, at any forecast frame from a margin before the bin to a margin after it,
// some buster's widened cone (longer reach, wider angle, a lateral band for near points)
// covers the cell's centre and the line from the buster's eye to it (and to two points
// beside it) is not hidden by a wall; or when a buster stands right next to it. Answers
// for cells are kept, so that the search asks each (cell, bin) once.
#include <cstdint>
#include <vector>

#include "bot/BusterPose.h"
#include "bot/FloorGrid.h"
#include "bot/PlanSettings.h"
#include "bot/WallBox.h"

class DangerMap {
public:
  struct Watcher {
    std::vector<BusterPose> poses;  // one a frame, the first at the plan's start
    float viewRadius = 0.0f;
    float viewAngle = 0.0f;  // full opening, degrees
  };

  DangerMap(const FloorGrid& grid, const std::vector<WallBox>& walls, std::vector<Watcher> watchers, float frameTime,
            const PlanSettings& settings);

  int binCount() const { return bins_; }
  int binOf(float t) const;
  // Whether the cell stays out of sight through time bin `bin` (with the time margin).
  bool cellSafe(int cell, int bin);
  // Whether a point stays out of sight from `from` to `to` seconds (with the time margin).
  bool pointSafe(engine::Vec2 p, float from, float to) const;
  // Whether the buster at `pose` may see a ghost at `p`, margins included.
  bool seen(engine::Vec2 p, const Watcher& w, const BusterPose& pose) const;

private:
  bool inCone(engine::Vec2 d, float distance, float yaw, float halfAngle) const;
  bool hidden(engine::Vec2 eye, engine::Vec2 p, engine::Vec2 d, float distance) const;

  const FloorGrid& grid_;
  const std::vector<WallBox>& walls_;
  std::vector<Watcher> watchers_;
  float frameTime_;
  PlanSettings settings_;
  int bins_ = 0;
  std::vector<std::uint8_t> cache_;  // 0 not asked, 1 safe, 2 unsafe
};
