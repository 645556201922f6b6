#pragma once
// Chooses the current theme from a shared list by index, publishes it in a shared
// variable and announces every application through a shared event carrying the theme;
// moves to the next theme on request (wrapping round when IsCycleThemeActive, otherwise
// staying on the last) and keeps the index in the preferences store under
// "CurrentThemeIndex".
//
//   manager.NextTheme();      // index 1: currentTheme = themeList[1], onThemeChanged(it),
//                             // "CurrentThemeIndex" = 1
//   manager.LoadSavedTheme(); // the stored index (0 if none), applied
//
// With loadThemeOnStart the stored theme is applied before the first frame; otherwise
// nothing is applied until an operation is called. Destroying the manager stores the
// index it reached. The manager only sets the stored value; the store decides when it
// reaches the disk.
//
// A stored index outside the list (the list was shortened since) starts over at the first
// theme. An empty list leaves nothing to apply: ApplyTheme writes an error line naming the
// list and changes nothing.
#include "engine/core/Component.h"
#include "theme/SharedTheme.h"
#include "theme/ThemeList.h"
#include "theme/ThemeSignal.h"

class ThemeManager final : public engine::Component {
  ENGINE_COMPONENT(ThemeManager, engine::Component)

public:
  static constexpr const char* kCurrentThemeIndexKey = "CurrentThemeIndex";

  engine::Ref<SharedTheme> currentTheme;
  engine::Ref<ThemeSignal> onThemeChanged;
  engine::Ref<ThemeList> themeList;
  bool IsCycleThemeActive = false;
  bool loadThemeOnStart = false;

  void onFirstFrame() override;
  void onDestroy() override;

  void LoadSavedTheme();
  void SaveCurrentTheme();
  void ApplyTheme();
  void NextTheme();

  int CurrentThemeIndex() const { return currentThemeIndex; }

  static void describe(engine::TypeBuilder<ThemeManager>& t);

private:
  int currentThemeIndex = 0;
};
