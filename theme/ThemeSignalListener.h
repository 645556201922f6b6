#pragma once
// Runs a designer callback list whenever the ThemeSignal it listens to is raised; the
// theme is handed to operations that take one (the setters' ApplyTheme).
#include "engine/binding/EventListener.h"
#include "theme/ThemeSignal.h"

class ThemeSignalListener final : public engine::EventListener<ThemeSignal> {
  ENGINE_COMPONENT(ThemeSignalListener, engine::Component)
};
