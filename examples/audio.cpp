// Sound: clips are data assets (here made by code with ClipSynth), audio sources on scene
// objects play them, and the world's AudioService tells a backend what to make heard. The
// recording backend hears nothing and keeps a list, so the example runs without speakers.
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  AssetStore assets;
  auto& music = assets.create<AudioClip>("Music");
  music.setSilence(2.0f);  // a quiet placeholder two seconds long
  ClipSynth synth;
  Tone blip;               // a sine at 440 Hz, a tenth of a second
  blip.frequency = 880.0f;
  synth.add(blip);
  auto& hit = assets.create<AudioClip>("Hit");
  synth.writeTo(hit);

  World world;
  RecordingAudioBackend speakers;
  world.service<AudioService>().setBackend(&speakers);  // before anything plays
  auto& speaker = world.createObject("Speaker").addComponent<AudioSource>();
  speaker.clip = &music;
  speaker.loop = true;
  speaker.setVolume(0.8f);
  world.frame();

  // --- Update ----------------------------------------------------------------------------
  speaker.play();
  speaker.playOneShot(&hit, 0.5f);  // over the music, at 0.8 x 0.5
  world.frames(30);                 // half a second: the blip is over, the music goes on

  // --- Show what happened ----------------------------------------------------------------
  for (const std::string& line : speakers.describe()) std::printf("%s\n", line.c_str());
  std::printf("music playing: %s, one-shots: %zu\n", speaker.isPlaying() ? "yes" : "no", speaker.oneShotsPlaying());
  if (!speaker.isPlaying() || speaker.oneShotsPlaying() != 0 || speakers.playing().size() != 1) return 1;

  // --- Shut down -------------------------------------------------------------------------
  speaker.stop();  // stops everything the source plays
  if (!speakers.playing().empty()) return 1;
  world.service<AudioService>().setBackend(nullptr);  // before `speakers` goes
  world.quit();
  return 0;
}
