#pragma once
// What a level file says that only a designer needs to see: where the ghost starts and the
// file's route (LevelRoute.h), the safe way the level is meant to be won. It sits on the
// level's root and only draws guides: the ghost's start as the ghost's body with a label,
// the route as a line from the start through each point it walks to, and at each point
// where it waits how long (the start's label says it too).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "level/LevelRoute.h"

class LevelGuide final : public engine::Component {
  ENGINE_COMPONENT(LevelGuide, engine::Component)

public:
  engine::Vec3 ghostStart{0.0f};
  // Where the ghost stands after each step of the route, the start first, and how long it
  // waits there in all.
  std::vector<engine::Vec3> routePoints;
  std::vector<float> routeWaits;

  // The start on the floor at (x, z), and the route from it.
  void setRoute(engine::Vec2 start, const LevelRoute& route);

  void onDrawGuides(engine::Guides& guides) const override;

  static constexpr float kGhostRadius = 0.35f;
  static void describe(engine::TypeBuilder<LevelGuide>& t);
};
