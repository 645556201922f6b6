#pragma once
// Plays the game's sound effects: scene data binds moments (a press, a shot, a win) to
// PlaySound with the SoundSet to hear, and the shared sound switch silences them all.
//
//   audio.audioStatus = Ref<SharedBool>(soundOn);
//   audio.audioSource = Ref<AudioSource>(speaker);
//   audio.PlaySound(Ref<SoundSet>(shot));   // nothing at all while soundOn is false
//
// A one-shot set layers over whatever the source plays and leaves the source's clip and
// volume alone. Any other set becomes the source's clip, at the set's volume, restarting
// playback; the source keeps that volume, so later one-shots are scaled by it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "shared/SharedBool.h"
#include "shared/SoundSet.h"

class AudioBehaviour final : public engine::Component {
  ENGINE_COMPONENT(AudioBehaviour, engine::Component)

public:
  engine::Ref<SharedBool> audioStatus;
  engine::Ref<engine::AudioSource> audioSource;

  void PlaySound(const engine::Ref<SoundSet>& sound);

  static void describe(engine::TypeBuilder<AudioBehaviour>& t) {
    t.field("audioStatus", &AudioBehaviour::audioStatus)
        .field("audioSource", &AudioBehaviour::audioSource)
        .method("PlaySound", &AudioBehaviour::PlaySound);
  }
};
