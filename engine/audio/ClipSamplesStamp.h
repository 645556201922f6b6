#pragma once
// Which clip a sound backend made a buffer of its own from, and what the clip's samples were
// then, so that it can tell when to make the buffer again: a clip whose samples were
// replaced since (another vector, or another length, channel count or rate) no longer
// matches. The id finds the clip, or finds that it is gone.
#include <cstddef>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectId.h"

namespace engine {

struct ClipSamplesStamp {
  ObjectId clip;
  const float* data = nullptr;
  std::size_t size = 0;
  int channels = 0;
  int rate = 0;

  static ClipSamplesStamp of(const AudioClip& source);
  bool matches(const AudioClip& current) const;
};

}  // namespace engine
