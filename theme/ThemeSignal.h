#pragma once
// A shared event carrying a theme: ThemeManager raises it at every application, and scene
// data binds it to the theme setters' ApplyTheme.
#include "engine/binding/Event.h"
#include "theme/ThemeData.h"

class ThemeSignal final : public engine::Event<engine::Ref<ThemeData>> {
  ENGINE_ASSET(ThemeSignal, engine::Asset)
};
