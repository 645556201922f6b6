#pragma once
// Sound: clips, the sources that play them and the backend that makes them heard.
//
// See examples/audio.cpp.
//
// A source plays its own clip (play() restarts it) and one-shots layered over it at the
// source's volume times their own; stop() stops both.
//
// Timing: a sound started in a frame starts at that frame's unscaled time, and its position
// is the unscaled time elapsed since, so a pause (time scale 0) does not stop sounds and a
// non-looping clip stops counting as playing once its length has elapsed. A source that is
// disabled, deactivated or destroyed stops what it plays; one that is not enabled on an
// active object refuses to play, with a warning.
//
// The backend: each world's AudioService tells one backend about every voice that starts,
// changes volume or stops. The null backend (the default) hears nothing; the app installs
// the platform's mixer, and tests a RecordingAudioBackend, before anything plays.
//
// An AudioListener marks the object that hears (the main camera, normally); one is enough.
// Positional sound comes with the mixer: until then every voice is heard at its volume.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/WorldService.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

class AudioService final : public WorldService {
public:
  explicit AudioService(World& world) : world_(world) {}

  AudioBackend& backend() { return backend_ != nullptr ? *backend_ : nullBackend_; }
  // Not owned; null goes back to the null backend. Voices already playing are not told to
  // the new backend: install it before anything plays.
  void setBackend(AudioBackend* backend) { backend_ = backend; }

  // The listener that hears: the first one enabled that still is; null when there is none.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
  // Sources enabled on active objects.
  std::size_t sourceCount() const { return sources_.size(); }

  // The world's unscaled time: the clock of every voice.
  double now() const;

  // Tells the backend about clips that ran out during the frame.
  void onEndOfFrame() override;

  // For sources and listeners, as they are enabled and disabled.
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  VoiceId nextVoiceId() { return ++lastVoice_; }

private:
  World& world_;
  NullAudioBackend nullBackend_;
  AudioBackend* backend_ = nullptr;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  VoiceId lastVoice_ = 0;
};

}  // namespace engine
