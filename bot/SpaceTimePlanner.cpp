/*
 * Finds a timed path to the bed with A* over pairs of cell and time bin, where standing still is a
 * move like the others. The grid supplies the steps and the distance estimate, the danger map says
 * which spans are unseen, and the caller's arrivalSafe judges the moment of touching the bed. When
 * the goal is not reached, the result is a path to a fallback node, marked by reachesGoal being
 * false.
 */
#include "bot/SpaceTimePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

using engine::Vec2;

namespace {
// The parent is an index, not a pointer, because the node list moves in memory as it grows; -1
// marks the root.
struct Node {
  int cell;
  float time;
  int parent;
};
// The standard queue hands out its largest element, so the comparison is turned round to make the
// smallest f come first.
struct Open {
  float f;
  float time;
  int node;
  // The smallest estimate first; among equals the one further on in time.
  bool operator<(const Open& o) const { return f != o.f ? f > o.f : time < o.time; }
};
// How long a fallback plan must keep the ghost safe at least.
constexpr float kSurvive = 3.0f;
}  // namespace

bool SpaceTimePlanner::spanSafe(int cell, float from, float to) {
  // Both end bins count: with bins of 0.1 s, 0.25 to 0.35 s asks about bins 2 and 3.
  const int last = danger_.binOf(to);
  for (int b = danger_.binOf(from); b <= last; ++b)
    if (!danger_.cellSafe(cell, b)) return false;
  return true;
}

SpaceTimePlanner::Result SpaceTimePlanner::plan(Vec2 start, float speed, const std::function<bool(float)>& arrivalSafe) {
  Result result;
  int startCell = grid_.cellAt(start);
  // A ghost brushing a wall may stand in a cell that is not free, so the search then begins at the
  // nearest free one. With no such cell, or no speed, the result stays empty.
  if (!grid_.free(startCell)) startCell = grid_.nearestFree(start);
  if (startCell < 0 || speed <= 0.0f) return result;
  const float inf = std::numeric_limits<float>::infinity();
  // Walking time without waits or detours round busters, so it does not overstate what is left. A
  // cell cut off from the bed gets infinity and is taken up last.
  auto estimate = [&](int cell) { return grid_.distanceToGoal(cell) / speed; };

  const int bins = danger_.binCount();
  const auto cells = static_cast<std::size_t>(grid_.cellCount());
  std::vector<std::uint8_t> closed(cells * static_cast<std::size_t>(bins), 0);
  auto key = [&](int cell, float t) { return static_cast<std::size_t>(danger_.binOf(t)) * cells + static_cast<std::size_t>(cell); };

  std::vector<Node> nodes{{startCell, 0.0f, -1}};
  std::priority_queue<Open> open;
  open.push({estimate(startCell), 0.0f, 0});
  const float horizon = settings_.horizon;
  const float step = grid_.cellSize() / speed;
  const float diagonalStep = step * std::sqrt(2.0f);
  const float wait = settings_.timeStep;
  // Capped at half the horizon, so a short one can still have survivors: a horizon of 4 s asks for
  // 2 s.
  const float survive = std::min(kSurvive, horizon * 0.5f);

  int goal = -1;
  int bestSurvivor = -1;
  int bestAny = 0;
  while (!open.empty() && result.expansions < settings_.maxExpansions) {
    const Open top = open.top();
    open.pop();
    // A copy, since adding nodes below may move the list.
    const Node n = nodes[static_cast<std::size_t>(top.node)];
    std::uint8_t& done = closed[key(n.cell, n.time)];
    // The same cell and bin can be queued several times before it is taken up; the first one out
    // wins.
    if (done != 0) continue;
    done = 1;
    ++result.expansions;
    if (grid_.goal(n.cell)) {
      goal = top.node;
      break;
    }
    const float h = grid_.distanceToGoal(n.cell);
    const Node& any = nodes[static_cast<std::size_t>(bestAny)];
    // The last resort is the node that lasts longest, with the nearer to the bed chosen on a tie.
    if (n.time > any.time || (n.time == any.time && h < grid_.distanceToGoal(any.cell))) bestAny = top.node;
    if (n.time >= survive) {
      const float hb = bestSurvivor < 0 ? inf : grid_.distanceToGoal(nodes[static_cast<std::size_t>(bestSurvivor)].cell);
      // Among nodes that last long enough, nearness to the bed comes first and the later time
      // breaks a tie.
      if (h < hb || (h == hb && n.time > nodes[static_cast<std::size_t>(bestSurvivor)].time)) bestSurvivor = top.node;
    }

    const bool root = n.parent < 0;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const bool waits = dx == 0 && dz == 0;
        if (!waits && !grid_.canStep(n.cell, dx, dz)) continue;
        const int to = waits ? n.cell : grid_.cell(grid_.column(n.cell) + dx, grid_.row(n.cell) + dz);
        const float t = n.time + (waits ? wait : (dx != 0 && dz != 0 ? diagonalStep : step));
        if (t > horizon || closed[key(to, t)] != 0) continue;
        // The ghost is counted in the old cell for the first half of a step and in the new one for
        // the second: a step from 1.0 to 1.125 s changes over at 1.0625.
        const float mid = (n.time + t) * 0.5f;
        if (waits) {
          if (!spanSafe(to, n.time, t)) continue;
        } else {
          // Leaving where it stands is always allowed: staying may be worse.
          if (!root && !spanSafe(n.cell, n.time, mid)) continue;
          if (!spanSafe(to, mid, t)) continue;
        }
        // Touching the bed's volume starts the fight: only when the spot beside it is safe.
        if (grid_.touchesGoal(to) && !arrivalSafe(t)) continue;
        nodes.push_back({to, t, top.node});
        open.push({t + estimate(to), t, static_cast<int>(nodes.size()) - 1});
      }
  }

  // In order of preference: the bed, the survivor nearest to it, the longest-lasting node. The
  // last starts as the root, so there is an end to trace back from.
  const int end = goal >= 0 ? goal : (bestSurvivor >= 0 ? bestSurvivor : bestAny);
  std::vector<int> chain;
  for (int i = end; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Node& n = nodes[static_cast<std::size_t>(chain[i])];
    // The path begins at the true start, not at the centre of its cell.
    result.path.add(i == 0 ? start : grid_.center(n.cell), static_cast<double>(n.time));
  }
  result.path.reachesGoal = goal >= 0;
  return result;
}
