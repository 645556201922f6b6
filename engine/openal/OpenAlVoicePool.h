#pragma once
// The AL sources that voices play on: a fixed few, made when the device opens, each set
// for plain 2D playback (relative to the listener, at its position, no distance fall-off).
// A voice takes a free source, else one whose sound has run out, else the oldest voice
// that does not loop, else the oldest of all, which is cut short: the newest sound wins.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <AL/al.h>

#include "engine/audio/AudioVoice.h"
#include "engine/openal/OpenAlErrors.h"

namespace engine {

class OpenAlVoicePool {
public:
  // Makes up to `size` sources (fewer if the device runs out).
  OpenAlVoicePool(OpenAlErrors& errors, std::size_t size);
  ~OpenAlVoicePool();
  OpenAlVoicePool(const OpenAlVoicePool&) = delete;
  OpenAlVoicePool& operator=(const OpenAlVoicePool&) = delete;

  // Plays the buffer for the voice; false when there is no source at all.
  bool start(VoiceId voice, ALuint buffer, float gain, bool loop);
  // For a voice that still has its source (a voice cut short by a newer one has none).
  void setGain(VoiceId voice, float gain);
  void setPitch(VoiceId voice, float pitch);
  void stop(VoiceId voice);
  // Stops every voice that plays the buffer, so that it can be deleted.
  void stopBuffer(ALuint buffer);
  bool uses(ALuint buffer) const;

  std::size_t size() const { return slots_.size(); }
  // Sources that AL reports as playing now.
  std::size_t playing() const;

private:
  struct Slot {
    ALuint source = 0;
    VoiceId voice = 0;   // 0: free
    ALuint buffer = 0;
    bool loop = false;
    std::uint64_t startedOrder = 0;
  };

  Slot* find(VoiceId voice);
  Slot& pick();
  void release(Slot& slot);
  bool sounding(const Slot& slot) const;

  OpenAlErrors& errors_;
  std::vector<Slot> slots_;
  std::uint64_t starts_ = 0;
};

}  // namespace engine
