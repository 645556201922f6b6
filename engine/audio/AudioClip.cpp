/*
 * Holds interleaved samples with their format, either given directly or produced by a maker on
 * first use. The getters call makeNow() before reading, so callers need not know which way was
 * used. setSilence() builds zero samples and stores them through setSamples().
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
bool checkFormat(const AudioClip& clip, int channels, int sampleRate) {
  if (channels < 1) {
    Log::error("audio clip '" + clip.name() + "': a clip needs at least one channel, got " + std::to_string(channels));
    return false;
  }
  if (sampleRate <= 0) {
    Log::error("audio clip '" + clip.name() + "': the sample rate must be positive, got " + std::to_string(sampleRate));
    return false;
  }
  return true;
}
}  // namespace

void AudioClip::setSamplesLater(Maker make) {
  samples_.clear();
  maker_ = std::move(make);
}

// The maker is taken out before it runs, so getters called from inside it do not start it again,
// and setSamples() can clear maker_ while the local copy is still running. It runs once, even if
// it stores nothing.
void AudioClip::makeNow() const {
  if (!maker_) return;
  const Maker make = std::move(maker_);
  maker_ = nullptr;
  // The clip is not const for its owner; only its making waited for the first look.
  make(const_cast<AudioClip&>(*this));
}

const std::vector<float>& AudioClip::samples() const {
  makeNow();
  return samples_;
}

int AudioClip::channels() const {
  makeNow();
  return channels_;
}

int AudioClip::sampleRate() const {
  makeNow();
  return sampleRate_;
}

bool AudioClip::setSamples(std::vector<float> samples, int channels, int sampleRate) {
  // A pending maker is dropped even when the new samples are then refused.
  maker_ = nullptr;
  if (!checkFormat(*this, channels, sampleRate)) return false;
  // With 2 channels, 8 samples make 4 frames, while 7 are refused.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::error("audio clip '" + name() + "': " + std::to_string(samples.size()) + " samples do not make whole frames of " +
               std::to_string(channels) + " channels");
    return false;
  }
  samples_ = std::move(samples);
  channels_ = channels;
  sampleRate_ = sampleRate;
  return true;
}

bool AudioClip::setSilence(float seconds, int channels, int sampleRate) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::error("audio clip '" + name() + "': a silence needs a length of 0 seconds or more");
    return false;
  }
  if (!checkFormat(*this, channels, sampleRate)) return false;
  // Computed in double because float holds whole numbers exactly only up to 16777216. Half a
  // second at 44100 Hz gives 22050 frames, or 44100 samples in stereo.
  const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
  return setSamples(std::vector<float>(frames * static_cast<std::size_t>(channels), 0.0f), channels, sampleRate);
}

std::size_t AudioClip::frameCount() const {
  makeNow();
  if (channels_ < 1 || sampleRate_ <= 0) return 0;
  return samples_.size() / static_cast<std::size_t>(channels_);
}

float AudioClip::length() const {
  makeNow();
  if (sampleRate_ <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

}  // namespace engine
