#pragma once
// Runs a designer callback list whenever the Signal it listens to is raised.
#include "engine/binding/EventListener.h"
#include "shared/Signal.h"

class SignalListener final : public engine::EventListener<Signal> {
  ENGINE_COMPONENT(SignalListener, engine::Component)
};
