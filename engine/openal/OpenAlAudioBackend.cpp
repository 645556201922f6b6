/*
 * Turns the audio service's voice callbacks into work for a clip-buffer store and a source pool,
 * both made only once a context is current. A started voice leads from its clip to a buffer and
 * then to a source; later volume, pitch and stop calls find that source again by the voice's id.
 * These calls go through bind() first, which returns false when there is no context. Master volume
 * and mute act on the listener, so the voices' own gains stay untouched.
 */
#include "engine/openal/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/openal/QuietSoundLibraries.h"

namespace engine {

namespace {
// There is no upper limit: 1.5 stays 1.5, while -0.5, NaN and infinity give 0, because AL rejects
// a negative gain.
float gainOf(float volume) { return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f; }
}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(const std::string& device, std::size_t voices) {
  const std::string which = device.empty() ? "the default sound device" : "the sound device '" + device + "'";
  // The libraries' own lines about a missing device would bury the one line below.
  quietSoundLibraries();
  device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (device_ == nullptr) {
    Log::warning("sound: " + which + " could not be opened; playing silently");
    return;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
    Log::warning("sound: " + which + " gave no context (" +
              std::string(OpenAlErrors::deviceErrorName(alcGetError(device_))) + "); playing silently");
    close();
    return;
  }
  alGetError();  // starts from a clean flag
  // The pool comes first because the clip buffers keep a reference to it; close() takes them down
  // in the opposite order.
  voices_ = std::make_unique<OpenAlVoicePool>(errors_, voices);
  buffers_ = std::make_unique<OpenAlClipBuffers>(errors_, *voices_);
  applyListener();
}

OpenAlAudioBackend::~OpenAlAudioBackend() { close(); }

// Serves the destructor and a constructor that got only part of the way, so each handle is tested
// and then nulled.
void OpenAlAudioBackend::close() {
  if (context_ != nullptr) {
    bind();
    buffers_.reset();  // stops the voices that play them
    voices_.reset();
    // The context is released before it is destroyed, and destroyed before the device closes,
    // since a device that still has a context refuses to close.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_ != nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

std::string OpenAlAudioBackend::deviceName() const {
  if (device_ == nullptr) return {};
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return name != nullptr ? std::string(name) : std::string();
}

bool OpenAlAudioBackend::bind() {
  if (context_ == nullptr) return false;
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  return true;
}

void OpenAlAudioBackend::applyListener() {
  if (!bind()) return;
  // volume_ survives muting: at 0.4, muting sends 0 and unmuting sends 0.4 again.
  alListenerf(AL_GAIN, muted_ ? 0.0f : volume_);
  errors_.check("setting the listener's volume");
}

void OpenAlAudioBackend::voiceStarted(const AudioVoice& voice) {
  if (!bind()) return;
  // The only place where buffers of destroyed clips are cleared, so they stay until another voice
  // starts.
  buffers_->forgetGone();
  const AudioClip* clip = voice.clip.get();
  if (clip == nullptr) return;
  const ALuint buffer = buffers_->bufferFor(*clip);
  if (buffer == 0) return;
  voices_->start(voice.id, buffer, gainOf(voice.volume), voice.loop);
}

void OpenAlAudioBackend::voiceVolumeChanged(const AudioVoice& voice, double) {
  if (bind()) voices_->setGain(voice.id, gainOf(voice.volume));
}

void OpenAlAudioBackend::voiceStopped(const AudioVoice& voice, VoiceEnd, double) {
  if (bind()) voices_->stop(voice.id);
}

void OpenAlAudioBackend::setVolume(float volume) {
  // Clamping would let NaN through; infinity needs no test, as it clamps to 1.
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyListener();
}

void OpenAlAudioBackend::setMuted(bool muted) {
  muted_ = muted;
  applyListener();
}

void OpenAlAudioBackend::setPitch(VoiceId voice, float pitch) {
  if (!std::isfinite(pitch) || pitch <= 0.0f) return;
  if (bind()) voices_->setPitch(voice, pitch);
}

std::size_t OpenAlAudioBackend::voicesPlaying() const { return voices_ ? voices_->playing() : 0; }

}  // namespace engine
