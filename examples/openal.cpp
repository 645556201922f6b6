// Sound through OpenAL: the backend that makes the audio service's voices heard on the
// default output device, on the desktop and (through the browser's OpenAL) on a phone.
// Silence is never an error: with no sound device the backend says so once and every
// call does nothing, so this example runs on a machine without speakers too.
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/openal/OpenAlAudioBackend.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  AssetStore assets;
  ClipSynth synth;
  Tone chime;
  chime.frequency = 660.0f;
  synth.add(chime);
  auto& clip = assets.create<AudioClip>("Chime");
  synth.writeTo(clip);

  OpenAlAudioBackend sound;  // opens the default device, if there is one
  World world;
  world.service<AudioService>().setBackend(&sound);
  auto& speaker = world.createObject("Speaker").addComponent<AudioSource>();
  speaker.clip = &clip;
  sound.setVolume(0.2f);  // the whole mix: quiet, in case someone is listening

  // --- Update ----------------------------------------------------------------------------
  world.frame();
  speaker.play();  // the clip is uploaded to the device the first time it plays
  world.frames(3);
  const bool playing = speaker.isPlaying();
  sound.setMuted(true);  // silence, volume kept for later
  world.frames(20);

  // --- Show what happened ----------------------------------------------------------------
  std::printf("device: %s; the chime %s playing three frames in, and %s after a third of a second\n",
              sound.isOpen() ? sound.deviceName().c_str() : "none (silent)", playing ? "was" : "was not",
              speaker.isPlaying() ? "still is" : "is over");
  if (!playing || speaker.isPlaying()) return 1;  // the source keeps time with or without a device

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  world.service<AudioService>().setBackend(nullptr);  // before `sound` dies
  return 0;
}
