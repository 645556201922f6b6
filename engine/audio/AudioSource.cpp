/*
 * Keeps a record for the source's own clip and one for each one-shot, and judges their ends by the
 * world's unscaled clock, not by the backend. begin() builds a record, the caller stores it and
 * then reports voiceStarted; end() reports the stop. Playing, stopping and changing the volume
 * first run finishEnded(), so a sound that had already run out is reported as Ended rather than
 * Stopped.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// NaN lands on 0 here too: designer data is not checked on the way in.
float clamp01(float v) {
  // Negated because comparisons with NaN are false: `v <= 0.0f` would let NaN through to the next
  // line, which would return 1.
  if (!(v > 0.0f)) return 0.0f;
  return v < 1.0f ? v : 1.0f;
}
}  // namespace

AudioService& AudioSource::service() const { return world().service<AudioService>(); }
double AudioSource::now() const { return world().time().unscaledTime(); }

// Clamps again because describe() exposes volume_ directly, past setVolume(). The scale has no
// upper limit: volume 0.5 at scale 3 gives 1.5.
float AudioSource::effectiveVolume(float scale) const { return clamp01(volume_) * scale; }

void AudioSource::setVolume(float volume) {
  if (std::isnan(volume)) {
    Log::warning("audio source volume must be a number; kept at " + std::to_string(volume_), this);
    return;
  }
  volume_ = clamp01(volume);
  if (!main_ && oneShots_.empty()) return;
  const double t = now();
  finishEnded(t);
  AudioBackend& backend = service().backend();
  if (main_) {
    // Recomputed from the stored scale, not from the previous voice volume, so repeated changes do
    // not accumulate.
    main_->voice.volume = effectiveVolume(main_->scale);
    backend.voiceVolumeChanged(main_->voice, t);
  }
  for (Sound& s : oneShots_) {
    s.voice.volume = effectiveVolume(s.scale);
    backend.voiceVolumeChanged(s.voice, t);
  }
}

bool AudioSource::hasEnded(const Sound& sound, double t) const {
  if (sound.voice.clip.get() == nullptr) return true;  // the clip was destroyed
  // A clip of zero length has ended at the very moment it starts.
  return !sound.voice.loop && t - sound.voice.startedAt >= sound.length;
}

void AudioSource::finishEnded(double t) {
  if (main_ && hasEnded(*main_, t)) {
    const Sound done = *main_;
    main_.reset();
    // Reports when the clip ran out, not when that was noticed: started at 10.0 with length 0.5,
    // it ends at 10.5 even if t is 10.52.
    end(done, VoiceEnd::Ended, done.voice.startedAt + done.length);
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    if (hasEnded(oneShots_[i], t)) {
      const Sound done = oneShots_[i];
      // The next sound slides into slot i, so i must not advance here.
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      end(done, VoiceEnd::Ended, done.voice.startedAt + done.length);
    } else {
      ++i;
    }
  }
}

AudioSource::Sound AudioSource::begin(const Ref<AudioClip>& sound, float scale, bool looping, bool oneShot) {
  Sound s;
  s.scale = scale;
  // Fixed at the start, so replacing the clip's samples later does not move this sound's end.
  // Asking for the length also runs a maker left by setSamplesLater().
  s.length = static_cast<double>(sound->length());
  s.voice.id = service().nextVoiceId();
  s.voice.source = id();
  s.voice.clip = sound;
  s.voice.volume = effectiveVolume(scale);
  // A looping clip of no length would never end and never sound: it plays as a plain one.
  s.voice.loop = looping && s.length > 0.0;
  s.voice.oneShot = oneShot;
  s.voice.startedAt = now();
  // Before the scene's first frame a source can play before its onEnable ran.
  service().addSource(*this);
  return s;
}

void AudioSource::end(const Sound& sound, VoiceEnd why, double at) {
  service().backend().voiceStopped(sound.voice, why, at);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("cannot play a disabled audio source", this);
    return;
  }
  if (clip.get() == nullptr) {
    Log::warning("audio source has no clip to play", this);
    return;
  }
  const double t = now();
  finishEnded(t);
  if (main_) {
    const Sound previous = *main_;
    main_.reset();
    end(previous, VoiceEnd::Stopped, t);
  }
  main_ = begin(clip, 1.0f, loop, false);
  service().backend().voiceStarted(main_->voice);
}

void AudioSource::stop() {
  if (!main_ && oneShots_.empty()) return;
  const double t = now();
  finishEnded(t);
  std::optional<Sound> previous = std::move(main_);
  // A moved-from optional still holds a value; without this reset the source would go on counting
  // as playing.
  main_.reset();
  std::vector<Sound> shots = std::move(oneShots_);
  oneShots_.clear();
  if (previous) end(*previous, VoiceEnd::Stopped, t);
  for (const Sound& s : shots) end(s, VoiceEnd::Stopped, t);
}

bool AudioSource::isPlaying() const { return main_.has_value() && !hasEnded(*main_, now()); }

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  const double elapsed = now() - main_->voice.startedAt;
  // After 5 s, a 2 s loop is at 1 s. The length cannot be 0 here, since begin() loops only clips
  // longer than that.
  if (main_->voice.loop) return static_cast<float>(std::fmod(elapsed, main_->length));
  return static_cast<float>(elapsed);
}

void AudioSource::playOneShot(const Ref<AudioClip>& sound, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::warning("cannot play a one-shot on a disabled audio source", this);
    return;
  }
  if (sound.get() == nullptr) {
    Log::warning("a one-shot needs a clip; none was given", this);
    return;
  }
  if (std::isnan(volumeScale)) {
    Log::warning("a one-shot's volume scale must be a number", this);
    return;
  }
  finishEnded(now());
  oneShots_.push_back(begin(sound, volumeScale > 0.0f ? volumeScale : 0.0f, false, true));
  service().backend().voiceStarted(oneShots_.back().voice);
}

// Being const, it cannot drop sounds that ran out, so it skips them; finishEnded() removes them
// later.
std::size_t AudioSource::oneShotsPlaying() const {
  const double t = now();
  std::size_t n = 0;
  for (const Sound& s : oneShots_)
    if (!hasEnded(s, t)) ++n;
  return n;
}

void AudioSource::onEnable() {
  service().addSource(*this);
  // Checks the clip first so that a source without one is enabled silently, without play()'s
  // warning.
  if (playOnAwake && clip.get() != nullptr) play();
}

void AudioSource::onDisable() {
  stop();
  service().removeSource(*this);
}

}  // namespace engine
