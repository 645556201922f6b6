#pragma once
// A sound: float samples (interleaved when there are several channels), a sample rate and
// a channel count. A data asset: made by an AssetStore, named there, shared by every source
// and sound set that refers to it.
//
//   auto& hit = assets.create<AudioClip>("Hit");
//   hit.setSamples(samples, 1, 44100);   // mono
//   float seconds = hit.length();
//   hit.setSilence(0.25f);               // a quiet placeholder of a given length
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/binding/Asset.h"

namespace engine {

class AudioClip final : public Asset {
  ENGINE_ASSET(AudioClip, Asset)

public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip() = default;

  // Replaces the sound. Refused with an error line, the clip unchanged, when the channel
  // count is below 1, the rate is not positive, or the sample count is not a whole number
  // of frames (one sample per channel).
  bool setSamples(std::vector<float> samples, int channels, int sampleRate);
  // Silence of the given length, rounded to whole frames; refused like setSamples, and for
  // a negative or non-finite length.
  bool setSilence(float seconds, int channels = 1, int sampleRate = kDefaultSampleRate);

  // Leaves the sound to `make`, run once when the clip is first asked about (its samples,
  // format, frames or length: in practice when it first plays), for sounds that code makes
  // and that may not play for a while. `make` fills the clip with setSamples or setSilence;
  // a clip it leaves unfilled stays empty.
  using Maker = std::function<void(AudioClip&)>;
  void setSamplesLater(Maker make);

  const std::vector<float>& samples() const;
  int channels() const;
  int sampleRate() const;
  // Frames: samples per channel. 0 for a clip whose data is inconsistent.
  std::size_t frameCount() const;
  // Seconds.
  float length() const;

  static void describe(TypeBuilder<AudioClip>& t) {
    t.field("channels", &AudioClip::channels_)
        .field("sampleRate", &AudioClip::sampleRate_)
        .field("samples", &AudioClip::samples_);
  }

private:
  // Runs a waiting maker; the clip then looks as if it had held the sound all along.
  void makeNow() const;

  mutable Maker maker_;
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = kDefaultSampleRate;
};

}  // namespace engine
