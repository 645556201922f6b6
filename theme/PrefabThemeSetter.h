#pragma once
// Instantiates the theme's template object under the key as a child of `parent` (at the
// top of the scene when there is none), keeping the template's local pose, and destroys
// the instance of the previous application. A theme without a template under the key
// leaves the previous instance where it is.
#include "engine/core/SceneObject.h"
#include "theme/BaseThemeSetter.h"

class PrefabThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(PrefabThemeSetter, BaseThemeSetter)

public:
  void ApplyTheme(engine::Ref<ThemeData> data) override;

  // The instance of the last application (for tests and tools).
  engine::SceneObject* instance() const { return instantiatedTheme.get(); }

  static void describe(engine::TypeBuilder<PrefabThemeSetter>& t) {
    t.field("parent", &PrefabThemeSetter::parent).field("instantiatedTheme", &PrefabThemeSetter::instantiatedTheme);
  }

private:
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::SceneObject> instantiatedTheme;
};
