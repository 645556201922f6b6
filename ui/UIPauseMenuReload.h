#pragma once
// The pause menu's restart button: Reload raises `reload`, the same request the end
// panel's retry raises, and scene data decides who answers it.
#include "engine/core/Component.h"
#include "shared/Signal.h"

class UIPauseMenuReload final : public engine::Component {
  ENGINE_COMPONENT(UIPauseMenuReload, engine::Component)

public:
  engine::Ref<Signal> reload;

  void Reload() { reload->raise(); }

  static void describe(engine::TypeBuilder<UIPauseMenuReload>& t) {
    t.field("reload", &UIPauseMenuReload::reload).method("Reload", &UIPauseMenuReload::Reload);
  }
};
