#pragma once
// Runs a designer callback list whenever the SoundSignal it listens to is raised; the set
// is handed to operations that take one (AudioBehaviour's PlaySound).
#include "engine/binding/EventListener.h"
#include "shared/SoundSignal.h"

class SoundSignalListener final : public engine::EventListener<SoundSignal> {
  ENGINE_COMPONENT(SoundSignalListener, engine::Component)
};
