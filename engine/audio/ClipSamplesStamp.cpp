/*
 * Compares the samples' address, count and format, never their values; matches() ignores the id,
 * so callers must pair stamp and clip themselves.
 */
#include "engine/audio/ClipSamplesStamp.h"

namespace engine {

ClipSamplesStamp ClipSamplesStamp::of(const AudioClip& source) {
  return {source.id(), source.samples().data(), source.samples().size(), source.channels(), source.sampleRate()};
}

bool ClipSamplesStamp::matches(const AudioClip& current) const {
  return current.samples().data() == data && current.samples().size() == size && current.channels() == channels &&
         current.sampleRate() == rate;
}

}  // namespace engine
