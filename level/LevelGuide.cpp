#include "level/LevelGuide.h"

#include <cstdio>
#include <string>

#include "engine/core/Transform.h"
#include "engine/guides/Guides.h"

using engine::Vec3;

void LevelGuide::setRoute(engine::Vec2 start, const LevelRoute& route) {
  ghostStart = {start.x, 0.0f, start.y};
  routePoints = {ghostStart};
  routeWaits = {0.0f};
  for (const RouteStep& step : route) {
    if (step.isWait) {
      routeWaits.back() += step.seconds;
    } else {
      routePoints.emplace_back(step.to.x, 0.0f, step.to.y);
      routeWaits.push_back(0.0f);
    }
  }
}

void LevelGuide::onDrawGuides(engine::Guides& guides) const {
  // The level's positions are its root's local ones: the guides follow a moved level.
  guides.setMatrix(transform().localToWorldMatrix());
  guides.setColor({0.35f, 0.85f, 1.0f, 1.0f});
  guides.wireSphere(ghostStart, kGhostRadius);
  for (std::size_t i = 0; i < routePoints.size(); ++i) {
    if (i > 0) guides.line(routePoints[i - 1], routePoints[i]);
    // One label a point, so that a wait at the start does not cover the start's name.
    std::string text = i == 0 ? "ghost start" : "";
    if (i < routeWaits.size() && routeWaits[i] > 0.0f) {
      char wait[32];
      std::snprintf(wait, sizeof wait, "wait %.3g s", static_cast<double>(routeWaits[i]));
      text += (text.empty() ? "" : ", ") + std::string(wait);
    }
    if (!text.empty()) guides.label(routePoints[i], text);
  }
  if (routePoints.empty()) guides.label(ghostStart, "ghost start");
}

void LevelGuide::describe(engine::TypeBuilder<LevelGuide>& t) {
  t.field("ghostStart", &LevelGuide::ghostStart)
      .field("routePoints", &LevelGuide::routePoints)
      .field("routeWaits", &LevelGuide::routeWaits);
}
