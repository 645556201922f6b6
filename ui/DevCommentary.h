#pragma once
// A designer's note kept with a scene object; the game never reads it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class DevCommentary final : public engine::Component {
  ENGINE_COMPONENT(DevCommentary, engine::Component)

public:
  std::string commentaryText;

  static void describe(engine::TypeBuilder<DevCommentary>& t) { t.field("commentaryText", &DevCommentary::commentaryText); }
};
