#pragma once
// Reports level progression to the publisher's analytics service: a level started,
// completed or failed, under a name built from a shared level number ("Level 007"). The
// only place where the game's own code talks to that service; without a service installed
// the three operations do nothing and say nothing.
#include <string>

#include "engine/analytics/ProgressionAnalytics.h"
#include "engine/core/Component.h"
#include "shared/SharedInt.h"

class BrisaAdapter final : public engine::Component {
  ENGINE_COMPONENT(BrisaAdapter, engine::Component)

public:
  void Brisa_LevelStart();
  void Brisa_LevelComplete();
  void Brisa_LevelFail();

  static void describe(engine::TypeBuilder<BrisaAdapter>& t);

private:
  engine::Ref<SharedInt> CurrentLevel;
  static constexpr const char* prefix = "Level ";

  // Built at each call, so that a number changed just before the call is the one reported.
  std::string GetLevelProgressionString() const;
  engine::ProgressionAnalytics* BrisaInstance() const { return engine::ProgressionAnalytics::instance(); }
  void Track(engine::ProgressionStatus status);

};
