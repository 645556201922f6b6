/*
 * Appends one Entry per voice notification to entries_ and answers from that log alone. The three
 * voice callbacks all go through make, which copies the names and settings out of the voice, so an
 * entry stays readable after its source or clip is gone. playing replays the log from the start to
 * work out what still sounds, and describe renders it as text; neither changes it.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/log/NumberText.h"

namespace engine {

RecordingAudioBackend::Entry RecordingAudioBackend::make(Entry::What what, const AudioVoice& voice, double at) const {
  Entry e;
  e.what = what;
  e.voice = voice.id;
  const EngineObject* source = EngineObject::find(voice.source);
  e.source = source != nullptr ? source->name() : std::string();
  const AudioClip* clip = voice.clip.get();
  e.clip = clip != nullptr ? clip->name() : std::string();
  e.volume = voice.volume;
  e.loop = voice.loop;
  e.oneShot = voice.oneShot;
  e.at = at;
  return e;
}

void RecordingAudioBackend::voiceStarted(const AudioVoice& voice) {
  entries_.push_back(make(Entry::What::Start, voice, voice.startedAt));
}

void RecordingAudioBackend::voiceVolumeChanged(const AudioVoice& voice, double at) {
  entries_.push_back(make(Entry::What::Volume, voice, at));
}

void RecordingAudioBackend::voiceStopped(const AudioVoice& voice, VoiceEnd why, double at) {
  // Only VoiceEnd::Ended is recorded as End; any other reason becomes Stop.
  entries_.push_back(make(why == VoiceEnd::Ended ? Entry::What::End : Entry::What::Stop, voice, at));
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::playing() const {
  std::vector<Entry> out;
  for (const Entry& e : entries_) {
    if (e.what == Entry::What::Start) {
      out.push_back(e);
    } else if (e.what == Entry::What::Stop || e.what == Entry::What::End) {
      // Matching goes by voice id, so two voices playing the same clip stay apart: Start 1, Start
      // 2, Volume 2, Stop 1 leaves voice 2 alone, at its new volume.
      std::erase_if(out, [&](const Entry& p) { return p.voice == e.voice; });
    } else {
      for (Entry& p : out)
        if (p.voice == e.voice) p.volume = e.volume;
    }
  }
  return out;
}

std::vector<std::string> RecordingAudioBackend::describe() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) {
    const std::string who = e.source + ' ' + e.clip;
    std::string line;
    switch (e.what) {
      case Entry::What::Start:
        line = "start " + who + ' ' + numberText(e.volume);
        if (e.oneShot) line += " one-shot";
        if (e.loop) line += " loop";
        break;
      case Entry::What::Volume: line = "volume " + who + ' ' + numberText(e.volume); break;
      case Entry::What::Stop: line = "stop " + who; break;
      case Entry::What::End: line = "end " + who; break;
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace engine
