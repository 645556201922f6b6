/*
 * Picks between the level's own theme and the player's by looking at the object in
 * currentLevelObject, which must already be the new level when ChooseTheme runs.
 */
#include "level/LevelThemeChooser.h"

#include "level/LevelTheme.h"

void LevelThemeChooser::ChooseTheme() {
  const engine::SceneObject* level = currentLevelObject ? currentLevelObject->get().get() : nullptr;
  const LevelTheme* own = level != nullptr ? level->getComponent<LevelTheme>() : nullptr;
  // If the shared theme or the event is not set, even a themed level falls through to the manager.
  if (own != nullptr && own->theme && currentTheme && onThemeChanged) {
    // Written before the event, so that a listener reading currentTheme finds the new theme.
    currentTheme->set(own->theme);
    onThemeChanged->raise(own->theme);
    return;
  }
  if (ThemeManager* manager = themeManager.get()) manager->ApplyTheme();
}

void LevelThemeChooser::describe(engine::TypeBuilder<LevelThemeChooser>& t) {
  t.field("currentLevelObject", &LevelThemeChooser::currentLevelObject)
      .field("themeManager", &LevelThemeChooser::themeManager)
      .field("currentTheme", &LevelThemeChooser::currentTheme)
      .field("onThemeChanged", &LevelThemeChooser::onThemeChanged)
      .method("ChooseTheme", &LevelThemeChooser::ChooseTheme);
}
