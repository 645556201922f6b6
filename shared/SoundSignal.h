#pragma once
// A shared event carrying a sound set, so that any component can ask for a sound to be
// played by whichever AudioBehaviour listens.
#include "engine/binding/Event.h"
#include "shared/SoundSet.h"

class SoundSignal final : public engine::Event<engine::Ref<SoundSet>> {
  ENGINE_ASSET(SoundSignal, engine::Asset)
};
