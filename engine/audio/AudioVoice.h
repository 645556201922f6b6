#pragma once
// One sound that a source is playing, as the audio backend sees it: the source's own clip
// (started by play) or a one-shot layered over it.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

using VoiceId = std::uint64_t;

struct AudioVoice {
  VoiceId id = 0;           // unique within the world, never reused
  ObjectId source;          // the AudioSource component
  Ref<AudioClip> clip;
  float volume = 1.0f;      // what to play it at: the source's volume, times the one-shot's scale
  bool loop = false;
  bool oneShot = false;
  double startedAt = 0.0;   // the world's unscaled time, seconds
};

// Why a voice stopped.
enum class VoiceEnd {
  Stopped,  // by stop(), by a play() that restarts the source, or the source went away
  Ended,    // its clip ran out
};

}  // namespace engine
