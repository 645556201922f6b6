#pragma once
// What every theme setter shares: the key it looks up in a theme (`targetId`) and the
// operation that carries the theme onto its target, which scene data binds to the theme
// manager's onThemeChanged (through a ThemeSignalListener).
//
// The common rule: an absent theme, or an absent target, does nothing (and looks nothing
// up). Object values are used only when they are of the kind the target takes; colour and
// float values are always set, the fallback included, so a theme without the key turns a
// colour target transparent black and writes -1 to a float.
//
// A setter that scene data leaves without a target takes the one of its kind on its own
// object when its data is loaded (all but PrefabThemeSetter, whose parent may be none).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "theme/ThemeData.h"

class BaseThemeSetter : public engine::Component {
  ENGINE_COMPONENT(BaseThemeSetter, engine::Component)

public:
  std::string targetId;

  virtual void ApplyTheme(engine::Ref<ThemeData> data) = 0;

  static void describe(engine::TypeBuilder<BaseThemeSetter>& t) {
    t.field("targetId", &BaseThemeSetter::targetId).method("ApplyTheme", &BaseThemeSetter::ApplyTheme);
  }

protected:
  BaseThemeSetter() = default;

  template <class T>
  void fillFromOwnObject(engine::Ref<T>& target) {
    if (target) return;
    if (T* own = getComponent<T>()) target = engine::Ref<T>(*own);
  }
};
