/*
 * Keeps one AL buffer per clip, keyed by the clip's id, with a stamp that tells whether the clip's
 * samples are still those uploaded. A request is answered from the map, or by converting the
 * samples to 16 bits and uploading them. AL will not delete a buffer that a source still holds, so
 * each removal first has the voice pool let go of it. The pool must therefore outlive this object.
 */
#include "engine/openal/OpenAlClipBuffers.h"

#include <limits>
#include <vector>

#include "engine/audio/Pcm16.h"
#include "engine/core/EngineObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// The clip as 16-bit samples with one or two channels.
std::vector<std::int16_t> pcmFor(const AudioClip& clip, int& channelsOut) {
  const auto& samples = clip.samples();
  const int channels = clip.channels();
  if (channels <= 2) {
    channelsOut = channels;
    return toPcm16(samples);
  }
  // Each frame becomes the average of its channels, which keeps the result in the range of the
  // input: four channels at 1, 1, 0 and 0 give 0.5, where a plain sum would give 2.
  channelsOut = 1;
  const auto frameSize = static_cast<std::size_t>(channels);
  const std::size_t frames = clip.frameCount();
  std::vector<std::int16_t> out;
  out.reserve(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < frameSize; ++c) sum += samples[f * frameSize + c];
    out.push_back(toPcm16(sum / static_cast<float>(channels)));
  }
  return out;
}
}  // namespace

OpenAlClipBuffers::~OpenAlClipBuffers() {
  for (auto& [k, entry] : buffers_) {
    voices_.stopBuffer(entry.buffer);
    alDeleteBuffers(1, &entry.buffer);
  }
  errors_.check("deleting the clips' buffers");
}

bool OpenAlClipBuffers::upload(const AudioClip& clip, Uploaded& into) {
  int channels = 1;
  const std::vector<std::int16_t> pcm = pcmFor(clip, channels);
  const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
  // AL takes the size as a signed ALsizei, so a larger count would turn negative or wrap in the
  // cast below.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
    Log::warning("sound: the clip '" + clip.name() + "' is too long to play");
    return false;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (!errors_.check("making a clip's buffer")) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(bytes),
               clip.sampleRate());
  if (!errors_.check("uploading the clip '" + clip.name() + "'")) {
    // The buffer name exists even though its data was refused. The check after the deletion also
    // empties the error flag, so that a failure here is not blamed on a later call.
    alDeleteBuffers(1, &buffer);
    errors_.check("deleting a refused clip's buffer");
    return false;
  }
  into.buffer = buffer;
  into.samples = ClipSamplesStamp::of(clip);
  ++uploads_;
  return true;
}

void OpenAlClipBuffers::remove(Uploaded& entry) {
  voices_.stopBuffer(entry.buffer);
  alDeleteBuffers(1, &entry.buffer);
  errors_.check("deleting a clip's buffer");
  entry.buffer = 0;
}

ALuint OpenAlClipBuffers::bufferFor(const AudioClip& clip) {
  if (clip.frameCount() == 0) return 0;
  const std::uint64_t k = clip.id().key();
  auto it = buffers_.find(k);
  if (it != buffers_.end()) {
    Uploaded& entry = it->second;
    if (entry.samples.matches(clip)) return entry.buffer;
    // entry refers into the map, so its AL buffer has to go before the map element does.
    remove(entry);  // its samples were replaced: the old sound is gone
    buffers_.erase(it);
  }
  Uploaded entry;
  if (!upload(clip, entry)) return 0;
  // Only successful uploads are stored, so a refused clip is tried again the next time it plays.
  buffers_.emplace(k, entry);
  return entry.buffer;
}

void OpenAlClipBuffers::forgetGone() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // uses() goes by what a slot holds, not by what is heard: a finished voice keeps its buffer
    // here until its slot is released.
    if (EngineObject::find(it->second.samples.clip) == nullptr && !voices_.uses(it->second.buffer)) {
      remove(it->second);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
