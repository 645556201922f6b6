/*
 * Maps voice ids onto a fixed set of AL sources, each in a slot that records its voice, buffer and
 * starting order. Starting a voice picks a slot, clears it and plays; later calls look the id up
 * and do nothing if the slot has passed to another voice. A sound that runs out does not clear its
 * slot, so AL is asked for the source's state wherever it matters whether a voice is still heard.
 */
#include "engine/openal/OpenAlVoicePool.h"

namespace engine {

OpenAlVoicePool::OpenAlVoicePool(OpenAlErrors& errors, std::size_t size) : errors_(errors) {
  slots_.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // The flag is read directly, not through errors_, so reaching the limit logs no warning.
    if (alGetError() != AL_NO_ERROR) break;  // the device's limit: play with what we have
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    errors_.check("setting up a voice");
    slots_.push_back(Slot{source});
  }
}

OpenAlVoicePool::~OpenAlVoicePool() {
  for (Slot& slot : slots_) {
    alSourceStop(slot.source);
    alDeleteSources(1, &slot.source);
  }
  errors_.check("deleting the voices");
}

OpenAlVoicePool::Slot* OpenAlVoicePool::find(VoiceId voice) {
  // Free slots carry voice 0, so a search for 0 would find one of them.
  if (voice == 0) return nullptr;
  for (Slot& slot : slots_)
    if (slot.voice == voice) return &slot;
  return nullptr;
}

bool OpenAlVoicePool::sounding(const Slot& slot) const {
  // If the query fails, the source counts as silent.
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Needs at least one slot, which start() makes sure of. With sounding voices started as 1
// (looping), 2 and 3 (both once), voice 2 gives way; if all three loop, voice 1 does.
OpenAlVoicePool::Slot& OpenAlVoicePool::pick() {
  Slot* oldest = nullptr;
  Slot* oldestOnce = nullptr;
  for (Slot& slot : slots_) {
    if (slot.voice == 0 || !sounding(slot)) return slot;
    if (oldest == nullptr || slot.startedOrder < oldest->startedOrder) oldest = &slot;
    if (!slot.loop && (oldestOnce == nullptr || slot.startedOrder < oldestOnce->startedOrder)) oldestOnce = &slot;
  }
  return oldestOnce != nullptr ? *oldestOnce : *oldest;
}

void OpenAlVoicePool::release(Slot& slot) {
  // Stopping comes first because AL does not let a playing source change its buffer; detaching the
  // buffer is what allows it to be deleted afterwards.
  alSourceStop(slot.source);
  alSourcei(slot.source, AL_BUFFER, 0);
  slot.voice = 0;
  slot.buffer = 0;
  slot.loop = false;
}

bool OpenAlVoicePool::start(VoiceId voice, ALuint buffer, float gain, bool loop) {
  if (slots_.empty()) return false;
  // A voice started again gives up its old slot, so an id is never in two slots at once.
  if (Slot* already = find(voice)) release(*already);
  Slot& slot = pick();
  release(slot);
  alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(slot.source, AL_GAIN, gain);
  alSourcef(slot.source, AL_PITCH, 1.0f);
  alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(slot.source);
  // The slot's fields are filled in only after AL has accepted the start, so a failed one leaves
  // the slot free.
  if (!errors_.check("starting a voice")) {
    release(slot);
    return false;
  }
  slot.voice = voice;
  slot.buffer = buffer;
  slot.loop = loop;
  // Counts up from 1 across the pool, so a smaller number means an older voice.
  slot.startedOrder = ++starts_;
  return true;
}

void OpenAlVoicePool::setGain(VoiceId voice, float gain) {
  if (Slot* slot = find(voice)) {
    alSourcef(slot->source, AL_GAIN, gain);
    errors_.check("changing a voice's volume");
  }
}

void OpenAlVoicePool::setPitch(VoiceId voice, float pitch) {
  if (Slot* slot = find(voice)) {
    alSourcef(slot->source, AL_PITCH, pitch);
    errors_.check("changing a voice's pitch");
  }
}

void OpenAlVoicePool::stop(VoiceId voice) {
  if (Slot* slot = find(voice)) {
    release(*slot);
    errors_.check("stopping a voice");
  }
}

void OpenAlVoicePool::stopBuffer(ALuint buffer) {
  // Several voices can share one clip's buffer, so the search does not end at the first match.
  for (Slot& slot : slots_)
    if (slot.buffer == buffer) release(slot);
  errors_.check("stopping the voices of a clip");
}

bool OpenAlVoicePool::uses(ALuint buffer) const {
  for (const Slot& slot : slots_)
    if (slot.buffer == buffer) return true;
  return false;
}

std::size_t OpenAlVoicePool::playing() const {
  std::size_t n = 0;
  for (const Slot& slot : slots_)
    if (slot.voice != 0 && sounding(slot)) ++n;
  return n;
}

}  // namespace engine
