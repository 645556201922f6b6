#pragma once
// An audio backend for tests: keeps what started, changed volume and stopped, at which
// volume and when, in order.
//
//   RecordingAudioBackend audio;
//   world.service<AudioService>().setBackend(&audio);
//   ...
//   EXPECT_EQ(audio.describe(), (std::vector<std::string>{"start Speaker Hit 0.5", ...}));
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
  struct Entry {
    enum class What { Start, Volume, Stop, End };
    What what = What::Start;
    VoiceId voice = 0;
    std::string source{};  // the source's object name
    std::string clip{};    // the clip's name ("" when gone)
    float volume = 0.0f;
    bool loop = false;
    bool oneShot = false;
    double at = 0.0;     // world unscaled time
  };

  void voiceStarted(const AudioVoice& voice) override;
  void voiceVolumeChanged(const AudioVoice& voice, double at) override;
  void voiceStopped(const AudioVoice& voice, VoiceEnd why, double at) override;

  const std::vector<Entry>& entries() const { return entries_; }
  // The voices started and not yet stopped or ended, in the order they started.
  std::vector<Entry> playing() const;
  // One line per entry: "start <source> <clip> <volume>[ one-shot][ loop]",
  // "volume <source> <clip> <volume>", "stop <source> <clip>", "end <source> <clip>".
  std::vector<std::string> describe() const;
  void clear() { entries_.clear(); }

private:
  Entry make(Entry::What what, const AudioVoice& voice, double at) const;

  std::vector<Entry> entries_;
};

}  // namespace engine
