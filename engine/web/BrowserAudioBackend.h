#pragma once
// Sound straight through the browser's Web Audio: an AudioBackend that plays the audio
// service's voices on one audio context, with none of a general sound library's code to
// download.
//
// It does what the desktop's OpenAL backend does. Every voice is heard as it is, at its
// volume. A clip becomes an audio buffer the first time it plays and is kept; a clip whose
// samples are replaced is made again (its old sound stops), and one that is gone is let go.
// At most kDefaultVoices sound at once: a new voice then cuts short the oldest one that
// does not loop.
//
// Silence is never an error: a browser with no audio context logs one warning and every
// call does nothing. The context is made at the first sound, or at the page's first touch,
// click or key if that comes first (making one is slow, and no sound is heard before a
// gesture anyway). Browsers keep a context made before a gesture suspended; the page
// (web/page/loader.js) resumes every context the game makes on a touch, click or key, and
// suspends and resumes them as the page hides and shows.
//
// Built by the browser build only; elsewhere the class has no definition.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipSamplesStamp.h"

namespace engine {

class BrowserAudioBackend final : public AudioBackend {
public:
  static constexpr std::size_t kDefaultVoices = 16;

  BrowserAudioBackend();
  ~BrowserAudioBackend() override;
  BrowserAudioBackend(const BrowserAudioBackend&) = delete;
  BrowserAudioBackend& operator=(const BrowserAudioBackend&) = delete;

  // Whether the browser can give an audio context (false: everything is silent).
  bool isOpen() const { return open_; }

  void voiceStarted(const AudioVoice& voice) override;
  void voiceVolumeChanged(const AudioVoice& voice, double at) override;
  void voiceStopped(const AudioVoice& voice, VoiceEnd why, double at) override;

private:
  // A clip made into an audio buffer, and the samples it was made from.
  struct Uploaded {
    int buffer = 0;  // the page's handle
    ClipSamplesStamp samples;
  };
  // The page's buffer for the clip, made now if need be; 0 when it cannot play.
  int bufferFor(const AudioClip& clip);
  // Lets go of the buffers of clips that are gone.
  void forgetGone();

  bool open_ = false;
  int nextBuffer_ = 0;
  std::unordered_map<std::uint64_t, Uploaded> buffers_;
};

}  // namespace engine
