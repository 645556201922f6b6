/*
 * Steps through a list of themes by index. Loading or stepping first settles currentThemeIndex,
 * then ApplyTheme publishes the theme at that index. The index goes to the preferences after each
 * step and again at destruction.
 */
#include "theme/ThemeManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

void ThemeManager::onFirstFrame() {
  if (loadThemeOnStart) LoadSavedTheme();
}

void ThemeManager::onDestroy() { SaveCurrentTheme(); }

void ThemeManager::LoadSavedTheme() {
  currentThemeIndex = world().preferences().getInt(kCurrentThemeIndexKey, 0);
  // Brings the stored index into range before it is used: with 3 themes, a stored 3 or -1 becomes
  // 0.
  if (currentThemeIndex < 0 || currentThemeIndex >= themeList->count()) currentThemeIndex = 0;
  ApplyTheme();
}

void ThemeManager::SaveCurrentTheme() { world().preferences().setInt(kCurrentThemeIndexKey, currentThemeIndex); }

void ThemeManager::ApplyTheme() {
  // Only emptiness is checked here; the index must already be in range, as LoadSavedTheme and
  // NextTheme leave it.
  if (themeList->count() == 0) {
    engine::Log::error("ThemeManager: the theme list '" + themeList->name() + "' holds no theme to apply", this);
    return;
  }
  const engine::Ref<ThemeData> theme = themeList->at(currentThemeIndex);
  // The variable is set before the event is raised, so a listener that reads currentTheme finds
  // the new theme.
  currentTheme->set(theme);
  onThemeChanged->raise(theme);
}

void ThemeManager::NextTheme() {
  const int count = themeList->count();
  ++currentThemeIndex;
  // With 3 themes and index 2, the step gives 3, which becomes 0 when cycling and 2 otherwise.
  if (currentThemeIndex >= count) currentThemeIndex = IsCycleThemeActive ? 0 : count - 1;
  // An empty list without cycling gives 0 - 1 = -1; this lifts it to 0 so that -1 is not saved
  // below.
  if (currentThemeIndex < 0) currentThemeIndex = 0;
  ApplyTheme();
  SaveCurrentTheme();
}

void ThemeManager::describe(engine::TypeBuilder<ThemeManager>& t) {
  t.field("currentTheme", &ThemeManager::currentTheme)
      .field("onThemeChanged", &ThemeManager::onThemeChanged)
      .field("themeList", &ThemeManager::themeList)
      .field("IsCycleThemeActive", &ThemeManager::IsCycleThemeActive)
      .field("loadThemeOnStart", &ThemeManager::loadThemeOnStart)
      .field("currentThemeIndex", &ThemeManager::currentThemeIndex)
      .method("LoadSavedTheme", &ThemeManager::LoadSavedTheme)
      .method("SaveCurrentTheme", &ThemeManager::SaveCurrentTheme)
      .method("ApplyTheme", &ThemeManager::ApplyTheme)
      .method("NextTheme", &ThemeManager::NextTheme);
}
