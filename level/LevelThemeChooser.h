#pragma once
// Chooses the theme of each level as it is loaded (bound to the level-loaded event): the
// level's own (LevelTheme on the current level's root) when its file names one, announced
// as the theme manager announces (currentTheme written, onThemeChanged raised), without
// touching the player's stored choice; otherwise the manager applies the player's theme
// again, so that it comes back after a themed level.
//
//   { "component": "LevelThemeChooser", "themeManager": "Themes#ThemeManager" }
//   onLevelLoaded -> Themes#LevelThemeChooser.ChooseTheme
#include "engine/core/Component.h"
#include "shared/SharedObject.h"
#include "theme/SharedTheme.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeSignal.h"

class LevelThemeChooser final : public engine::Component {
  ENGINE_COMPONENT(LevelThemeChooser, engine::Component)

public:
  engine::Ref<SharedObject> currentLevelObject;
  engine::Ref<ThemeManager> themeManager;
  engine::Ref<SharedTheme> currentTheme;
  engine::Ref<ThemeSignal> onThemeChanged;

  void ChooseTheme();

  static void describe(engine::TypeBuilder<LevelThemeChooser>& t);
};
