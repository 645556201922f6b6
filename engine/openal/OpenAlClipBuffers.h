#pragma once
// The AL buffers that hold the clips' samples, as 16-bit PCM: a clip is uploaded the first
// time it plays and kept; it is uploaded again only when its samples were replaced. Mono and
// stereo clips keep their channels; clips of more channels are mixed down to mono. Buffers
// of clips that are gone are deleted once no voice plays them.
#include <cstddef>
#include <cstdint>
#include <map>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSamplesStamp.h"
#include "engine/openal/OpenAlErrors.h"
#include "engine/openal/OpenAlVoicePool.h"

namespace engine {

class OpenAlClipBuffers {
public:
  OpenAlClipBuffers(OpenAlErrors& errors, OpenAlVoicePool& voices) : errors_(errors), voices_(voices) {}
  ~OpenAlClipBuffers();
  OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
  OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

  // The buffer with the clip's samples as they are now; 0 for a clip without samples, or
  // one AL refused (logged once).
  ALuint bufferFor(const AudioClip& clip);
  // Deletes the buffers of destroyed clips that no voice plays any more.
  void forgetGone();

  std::size_t count() const { return buffers_.size(); }
  // Uploads so far (a clip whose samples were replaced counts again).
  std::size_t uploads() const { return uploads_; }

private:
  struct Uploaded {
    ALuint buffer = 0;
    ClipSamplesStamp samples;  // the clip, and its samples when uploaded
  };

  bool upload(const AudioClip& clip, Uploaded& into);
  void remove(Uploaded& entry);

  OpenAlErrors& errors_;
  OpenAlVoicePool& voices_;
  std::map<std::uint64_t, Uploaded> buffers_;
  std::size_t uploads_ = 0;
};

}  // namespace engine
