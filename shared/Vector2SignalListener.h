#pragma once
// Runs a designer callback list whenever the Vector2Signal it listens to is raised.
#include "engine/binding/EventListener.h"
#include "shared/Vector2Signal.h"

class Vector2SignalListener final : public engine::EventListener<Vector2Signal> {
  ENGINE_COMPONENT(Vector2SignalListener, engine::Component)
};
