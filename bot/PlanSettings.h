#pragma once
// The safety margins and search limits of the autoplayer's planning. The margins cover
// what the forecast of the busters cannot know exactly (when a look happens, how the
// ghost tracks its path, the frame a turn starts on) and what the grid rounds off.
struct PlanSettings {
  float cellSize = 0.25f;         // floor grid, world units
  float timeStep = 0.1f;          // seconds per time bin of the search
  float horizon = 40.0f;          // seconds the search looks ahead
  int maxExpansions = 400000;     // nodes the search may take before it gives up

  float ghostRadius = 0.35f;      // the ghost's capsule
  // How far the ghost's centre keeps from walls: a little less than its radius, since a
  // body that brushes a wall is only pushed aside, and gaps barely wider than the ghost
  // must stay open on a grid that does not line up with them.
  float wallDistance = 0.22f;
  float radiusMargin = 0.5f;      // beyond a cone's radius, the ghost's body included
  float angleMargin = 10.0f;      // degrees added to each side of a cone
  float lateralMargin = 0.3f;     // world units the cone is widened by, for near points
  float bodyClearance = 1.0f;     // kept from a buster's pivot whatever its facing
  float timeMargin = 0.2f;        // seconds each side of a time bin that must be clear
  float occluderShrink = 0.05f;   // a wall hides only what its slightly smaller box hides

  float speedShare = 0.8f;        // share of the ghost's top speed the plan uses
  float fightWindow = 3.0f;       // seconds the ghost stays beside the bed until the win
  float replanInterval = 0.5f;    // seconds between plans
  float pathDeviation = 0.35f;    // ghost off its path by more than this: plan again
  float busterDeviation = 0.3f;   // a buster off its forecast by more than this: plan again
  float yawDeviation = 8.0f;      // degrees, the same for a buster's facing
};
