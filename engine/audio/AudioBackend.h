#pragma once
// Where voices go to be heard: the sound mixer of the platform, a null backend for headless
// runs, or a recording one for tests. The audio service tells its backend about each voice
// as it starts, changes volume and stops; the backend never calls back.
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual void voiceStarted(const AudioVoice& voice) = 0;
  // The voice as it is now (its new volume); `at`: the world's unscaled time.
  virtual void voiceVolumeChanged(const AudioVoice& voice, double at) = 0;
  // `at`: the world's unscaled time at which it stopped (for a clip that ran out, the
  // moment it ran out, even though the service notices at the end of that frame).
  virtual void voiceStopped(const AudioVoice& voice, VoiceEnd why, double at) = 0;

protected:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = default;
  AudioBackend& operator=(const AudioBackend&) = default;
};

}  // namespace engine
