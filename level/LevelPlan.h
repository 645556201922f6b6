#pragma once
// A level as a designer describes it: the floor, the walls, where the ghost starts, the
// bed and its markers, the busters and the level's timings. Level files are read into
// this (LevelFile.h) and LevelBuilder turns it into a level template.
//
// The floor is centred on the world origin; positions on it are (x, z) pairs.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "level/LevelRoute.h"

struct WallPlan {
  engine::Vec2 center{0.0f};     // on the floor
  engine::Vec3 size{1.0f, 1.5f, 1.0f};
  float yaw = 0.0f;              // degrees
};

struct VisionPlan {
  float radius = 4.0f;
  float angle = 60.0f;  // full opening angle, degrees
};

struct BusterPlan {
  bool patrols = false;
  std::vector<engine::Vec2> spots;  // patrolling: walked A, B, C, B, A, ...
  engine::Vec2 position{0.0f};      // standing: where it stands
  float facing = 0.0f;              // standing: its first yaw, degrees
  float speed = 2.5f;
  float turnEvery = 2.0f;           // standing: seconds between turns
  float turnBy = 90.0f;             // standing: degrees added at each turn
  float turnDuration = 0.5f;        // seconds one turn takes
  VisionPlan vision;
  // This buster's own timings; when unset, the level's (LevelPlan::catchDelayOf).
  std::optional<float> catchDelay;
  std::optional<float> lookAtSpotDuration;  // patrolling only
};

struct BedPlan {
  engine::Vec2 position{0.0f};
  float yaw = 0.0f;
  // Markers, relative to the bed (turned with it).
  engine::Vec3 body{0.0f, 0.55f, 0.0f};
  engine::Vec3 ghost{-1.3f, 0.0f, 0.0f};
  engine::Vec3 reaper{1.3f, 0.0f, 0.0f};
};

struct LevelPlan {
  std::string name;
  engine::Vec2 floorSize{10.0f, 16.0f};
  std::vector<WallPlan> walls;
  engine::Vec2 ghostStart{0.0f};
  float ghostSpeed = 4.0f;
  BedPlan bed;
  std::vector<BusterPlan> busters;
  float catchDelay = 1.0f;          // seconds from a buster's shot to the catch
  float lookAtSpotDuration = 0.4f;  // seconds a patrolling buster takes to face its next spot
  // The designer's safe way through the level: the game only shows it in the guides.
  LevelRoute route;

  // A buster's timings: its own where it has them, else the level's.
  float catchDelayOf(const BusterPlan& b) const { return b.catchDelay.value_or(catchDelay); }
  float lookAtSpotDurationOf(const BusterPlan& b) const { return b.lookAtSpotDuration.value_or(lookAtSpotDuration); }

  // World position of a bed marker.
  engine::Vec3 bedMarker(const engine::Vec3& local) const;
};
