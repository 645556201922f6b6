/*
 * Registers the listener with its world's AudioService for as long as it is enabled, and no
 * longer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::onEnable() { world().service<AudioService>().addListener(*this); }
void AudioListener::onDisable() { world().service<AudioService>().removeListener(*this); }

}  // namespace engine
