#pragma once
// Runs a designer callback list whenever the IntSignal it listens to is raised.
#include "engine/binding/EventListener.h"
#include "shared/IntSignal.h"

class IntSignalListener final : public engine::EventListener<IntSignal> {
  ENGINE_COMPONENT(IntSignalListener, engine::Component)
};
