#pragma once
// Sound through OpenAL 1.1 (core calls only, so that the browser's OpenAL over Web Audio
// takes the same code): an AudioBackend that plays the audio service's voices on the
// default output device.
//
// See examples/openal.cpp. The backend is the audio service's until it is set back to null,
// which must happen before the backend goes.
//
// Playback is 2D: every voice is heard as it is, at its volume, wherever its source stands.
// A clip is uploaded to the device the first time it plays (as 16-bit samples) and kept; a
// clip whose samples are replaced is uploaded again. Voices play on a small pool of AL
// sources (kDefaultVoices); when all are busy, a new voice cuts short the oldest one that
// does not loop.
//
// Silence is never an error: with no device, or one that will not give a context, the
// backend logs one warning, the console's one line on why all is quiet (the libraries' own
// lines are kept off it, see QuietSoundLibraries.h), and every call does nothing. Errors AL
// reports later are logged once per cause as warnings and the sound concerned is skipped.
//
// The device and context belong to the backend; make one per program, on the main thread.
#include <cstddef>
#include <memory>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"
#include "engine/openal/OpenAlClipBuffers.h"
#include "engine/openal/OpenAlErrors.h"
#include "engine/openal/OpenAlVoicePool.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
  static constexpr std::size_t kDefaultVoices = 16;

  // `device`: a device name as OpenAL lists it; empty for the default output.
  explicit OpenAlAudioBackend(const std::string& device = {}, std::size_t voices = kDefaultVoices);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  // Whether a device and a context are open (false: everything is silent).
  bool isOpen() const { return context_ != nullptr; }
  // The device's name; empty when none is open.
  std::string deviceName() const;

  void voiceStarted(const AudioVoice& voice) override;
  void voiceVolumeChanged(const AudioVoice& voice, double at) override;
  void voiceStopped(const AudioVoice& voice, VoiceEnd why, double at) override;

  // The listener's volume, 0 to 1 (held there; a value that is not a number is ignored).
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  // A playing voice's pitch, 1 as recorded (0.5 an octave down); voices start at 1. Values
  // that are not positive numbers are ignored.
  void setPitch(VoiceId voice, float pitch);

  // Sources in the pool, and how many of them sound now.
  std::size_t voiceCount() const { return voices_ ? voices_->size() : 0; }
  std::size_t voicesPlaying() const;
  // Clips held on the device, and uploads so far.
  std::size_t clipCount() const { return buffers_ ? buffers_->count() : 0; }
  std::size_t uploads() const { return buffers_ ? buffers_->uploads() : 0; }

private:
  // Makes the context current if another one is; false when silent.
  bool bind();
  void applyListener();
  void close();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  OpenAlErrors errors_;
  std::unique_ptr<OpenAlVoicePool> voices_;
  std::unique_ptr<OpenAlClipBuffers> buffers_;
  float volume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace engine
