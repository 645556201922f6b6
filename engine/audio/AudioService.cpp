/*
 * Holds plain pointers to sources and listeners, in the order they were added, until the
 * components withdraw in onDisable; at each frame's end the sources report clips that ran out.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

double AudioService::now() const { return world_.time().unscaledTime(); }

void AudioService::onEndOfFrame() {
  const double t = now();
  for (AudioSource* source : sources_) source->finishEnded(t);
}

// The duplicate check matters because a source may register from begin() before its own onEnable()
// does so again.
void AudioService::addSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioService::removeSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioService::addListener(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  if (!listeners_.empty())
    Log::warning("there are " + std::to_string(listeners_.size() + 1) +
                     " audio listeners in the scene; only the first one enabled hears",
                 &listener);
  listeners_.push_back(&listener);
}

// Erasing keeps the order, so the next oldest listener takes over.
void AudioService::removeListener(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace engine
