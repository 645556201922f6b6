#pragma once
// The audio backend of headless runs: hears nothing. Sources still keep time, so that
// isPlaying() and clip ends behave as they would with sound.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
  void voiceStarted(const AudioVoice&) override {}
  void voiceVolumeChanged(const AudioVoice&, double) override {}
  void voiceStopped(const AudioVoice&, VoiceEnd, double) override {}
};

}  // namespace engine
