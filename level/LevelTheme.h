#pragma once
// The theme a level file names for its level ("theme": "themeNightWatch"), on the level's
// root. LevelThemeChooser puts it in force when the level is loaded; a level without one
// is played in the player's chosen theme.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "theme/ThemeData.h"

class LevelTheme final : public engine::Component {
  ENGINE_COMPONENT(LevelTheme, engine::Component)

public:
  engine::Ref<ThemeData> theme;

  static void describe(engine::TypeBuilder<LevelTheme>& t) { t.field("theme", &LevelTheme::theme); }
};
