#pragma once
// A component that plays clips: its own clip (play, stop, loop) and any number of
// one-shots layered over it. See AudioService.h for timing and backends.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioService;

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource, Component)

public:
  // The clip that play() starts. Changing it does not touch what already plays.
  Ref<AudioClip> clip;
  // Read by play(): a looping clip plays until stopped.
  bool loop = false;
  // Plays the clip each time the source becomes enabled on an active object.
  bool playOnAwake = false;

  // 0 to 1; values outside are brought to the nearest end, a value that is not a number is
  // refused with a warning. Sounds already playing (one-shots included) follow at once.
  float volume() const { return volume_; }
  void setVolume(float volume);

  // Starts the clip from its beginning, stopping the source's own clip if it was playing
  // (one-shots go on). Without a clip, or on a source not enabled on an active object,
  // nothing plays and a warning says why.
  void play();
  // Stops the source's own clip and every one-shot.
  void stop();
  // Whether the source's own clip sounds: started, not stopped, and (unless looping) not
  // run out. One-shots do not count; see oneShotsPlaying().
  bool isPlaying() const;
  // Seconds into the source's own clip (within the loop for a looping clip); 0 when silent.
  float time() const;

  // Plays `sound` once over whatever plays, at volume() × volumeScale (a negative scale
  // counts as 0). Leaves clip and volume alone. A missing clip or a scale that is not a
  // number is refused with a warning.
  void playOneShot(const Ref<AudioClip>& sound, float volumeScale = 1.0f);
  std::size_t oneShotsPlaying() const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
  }

private:
  friend class AudioService;

  struct Sound {
    AudioVoice voice;
    float scale = 1.0f;     // one-shot volume scale (1 for the source's own clip)
    double length = 0.0;    // seconds, taken when it started
  };

  bool hasEnded(const Sound& sound, double now) const;
  // Tells the backend about sounds whose clip ran out and forgets them.
  void finishEnded(double now);
  Sound begin(const Ref<AudioClip>& sound, float scale, bool looping, bool oneShot);
  void end(const Sound& sound, VoiceEnd why, double at);
  float effectiveVolume(float scale) const;
  AudioService& service() const;
  double now() const;

  float volume_ = 1.0f;
  std::optional<Sound> main_;
  std::vector<Sound> oneShots_;
};

}  // namespace engine
