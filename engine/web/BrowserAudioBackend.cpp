#include "engine/web/BrowserAudioBackend.h"

// Only the browser has Web Audio; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/EngineObject.h"
#include "engine/log/Log.h"

namespace {

// The page's side: one context, every voice a buffer source through its own gain into the
// context's output, the clips' buffers by handle and the sounding voices by id, in the
// order they started. The context itself is made by `open`, at the first sound or at the
// page's first gesture (web/page/loader.js), whichever comes first: making one takes tens
// of milliseconds, which the frames right after the first should not spend, and one made in
// a gesture starts unlocked.
EM_JS(int, wisp_sound_open, (int voiceLimit), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const s = { context: null, refused: false, buffers: new Map(), voices: new Map(), limit: voiceLimit };
  s.open = () => {
    if (!s.context && !s.refused) {
      try {
        s.context = new Context();
      } catch (e) {
        s.refused = true;
      }
    }
    return !!s.context;
  };
  s.stop = (id) => {
    const v = s.voices.get(id);
    if (!v) return;
    s.voices.delete(id);
    v.source.onended = null;
    try { v.source.stop(); } catch (e) {}
    v.gain.disconnect();
  };
  Module.wispSound = s;
  return 1;
});

// Whether the context is there, made now if need be.
EM_JS(int, wisp_sound_ready, (), {
  return Module.wispSound.open() ? 1 : 0;
});

EM_JS(void, wisp_sound_close, (), {
  const s = Module.wispSound;
  if (!s) return;
  for (const v of s.voices.values()) v.source.onended = null;
  s.voices.clear();
  s.buffers.clear();
  if (s.context) s.context.close().catch(() => {});
  delete Module.wispSound;
});

// Interleaved samples into a buffer of one or two channels (more are mixed down to one),
// held to [-1, 1] as the desktop's 16-bit samples are. False when the browser refuses it.
EM_JS(int, wisp_sound_upload, (int handle, const float* data, int frames, int channels, int rate), {
  const s = Module.wispSound;
  const kept = channels <= 2 ? channels : 1;
  const samples = HEAPF32.subarray(data >> 2, (data >> 2) + frames * channels);
  const clamp = (x) => (x > 1 ? 1 : x < -1 ? -1 : x);
  try {
    const buffer = s.context.createBuffer(kept, frames, rate);
    for (let c = 0; c < kept; ++c) {
      const out = buffer.getChannelData(c);
      for (let f = 0; f < frames; ++f) {
        if (kept === channels) {
          out[f] = clamp(samples[f * channels + c]);
        } else {
          let sum = 0;
          for (let k = 0; k < channels; ++k) sum += samples[f * channels + k];
          out[f] = clamp(sum / channels);
        }
      }
    }
    s.buffers.set(handle, buffer);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, wisp_sound_stop, (double voice), {
  Module.wispSound.stop(voice);
});

// Lets go of a clip's buffer; with `stopVoices`, its sound stops too (its samples changed).
EM_JS(void, wisp_sound_drop, (int handle, int stopVoices), {
  const s = Module.wispSound;
  if (stopVoices)
    for (const id of Array.from(s.voices.keys()))
      if (s.voices.get(id).handle === handle) s.stop(id);
  s.buffers.delete(handle);
});

EM_JS(void, wisp_sound_play, (double voice, int handle, float volume, int loop), {
  const s = Module.wispSound;
  const buffer = s.buffers.get(handle);
  if (!buffer) return;
  s.stop(voice);
  if (s.voices.size >= s.limit) {
    // The oldest voice that does not loop makes room, or else the oldest of all.
    let cut = null;
    for (const id of s.voices.keys())
      if (!s.voices.get(id).loop) { cut = id; break; }
    s.stop(cut !== null ? cut : s.voices.keys().next().value);
  }
  const source = s.context.createBufferSource();
  const gain = s.context.createGain();
  source.buffer = buffer;
  source.loop = !!loop;
  gain.gain.value = volume;
  source.connect(gain);
  gain.connect(s.context.destination);
  const v = { source: source, gain: gain, handle: handle, loop: !!loop };
  source.onended = () => {
    if (s.voices.get(voice) === v) s.voices.delete(voice);
    gain.disconnect();
  };
  s.voices.set(voice, v);
  source.start();
});

EM_JS(void, wisp_sound_volume, (double voice, float volume), {
  const v = Module.wispSound.voices.get(voice);
  if (v) v.gain.gain.value = volume;
});

float gainOf(float volume) { return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f; }

// Voice ids count up from 1 and stay far below 2^53, so the page keeps them exactly.
double voiceKey(engine::VoiceId id) { return static_cast<double>(id); }

}  // namespace

namespace engine {

namespace {
constexpr const char* kNoContext = "sound: this browser gives no audio context; playing silently";
}

BrowserAudioBackend::BrowserAudioBackend() {
  open_ = wisp_sound_open(static_cast<int>(kDefaultVoices)) != 0;
  if (!open_) Log::warning(kNoContext);
}

BrowserAudioBackend::~BrowserAudioBackend() {
  if (open_) wisp_sound_close();
}

int BrowserAudioBackend::bufferFor(const AudioClip& clip) {
  if (clip.frameCount() == 0) return 0;
  const std::uint64_t k = clip.id().key();
  const auto& samples = clip.samples();
  auto it = buffers_.find(k);
  if (it != buffers_.end()) {
    const Uploaded& entry = it->second;
    if (entry.samples.matches(clip)) return entry.buffer;
    if (entry.buffer != 0) wisp_sound_drop(entry.buffer, 1);  // its samples were replaced: the old sound is gone
    buffers_.erase(it);
  }
  Uploaded entry{++nextBuffer_, ClipSamplesStamp::of(clip)};
  if (wisp_sound_upload(entry.buffer, samples.data(), static_cast<int>(clip.frameCount()), clip.channels(),
                        clip.sampleRate()) == 0) {
    // Remembered as refused, so that the warning comes once.
    Log::warning("sound: the browser cannot play the clip '" + clip.name() + "'");
    entry.buffer = 0;
  }
  buffers_.emplace(k, entry);
  return entry.buffer;
}

void BrowserAudioBackend::forgetGone() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (EngineObject::find(it->second.samples.clip) == nullptr) {
      // A voice still sounding keeps its buffer on the page until it ends.
      if (it->second.buffer != 0) wisp_sound_drop(it->second.buffer, 0);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void BrowserAudioBackend::voiceStarted(const AudioVoice& voice) {
  if (!open_) return;
  if (wisp_sound_ready() == 0) {
    open_ = false;
    Log::warning(kNoContext);
    return;
  }
  forgetGone();
  const AudioClip* clip = voice.clip.get();
  if (clip == nullptr) return;
  const int buffer = bufferFor(*clip);
  if (buffer != 0) wisp_sound_play(voiceKey(voice.id), buffer, gainOf(voice.volume), voice.loop ? 1 : 0);
}

void BrowserAudioBackend::voiceVolumeChanged(const AudioVoice& voice, double) {
  if (open_) wisp_sound_volume(voiceKey(voice.id), gainOf(voice.volume));
}

void BrowserAudioBackend::voiceStopped(const AudioVoice& voice, VoiceEnd, double) {
  if (open_) wisp_sound_stop(voiceKey(voice.id));
}

}  // namespace engine
#endif
