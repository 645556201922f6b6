#pragma once
// A designer's description of one sound effect: the clips it may sound as (each play picks
// one at random, so a repeated effect does not sound mechanical), whether it layers over
// what already plays or replaces it, and its volume. AudioBehaviour plays it.
//
//   auto& shot = assets.create<SoundSet>("soundShot");
//   shot.soundsElements = {Ref<AudioClip>(zap1), Ref<AudioClip>(zap2)};
//   shot.isOnePlayShoot = true;
//   audio.PlaySound(Ref<SoundSet>(shot));
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/binding/Asset.h"
#include "engine/core/Ref.h"

class SoundSet final : public engine::Asset {
  ENGINE_ASSET(SoundSet, engine::Asset)

public:
  // A label for designers; nothing reads it.
  std::string tag;
  std::vector<engine::Ref<engine::AudioClip>> soundsElements;
  // True: a one-shot over whatever plays. False: replaces the source's own clip.
  bool isOnePlayShoot = false;
  float volume = 1.0f;

  // One of the variants, picked uniformly at random. A set without variants stops the
  // calling callback with an error line naming the set.
  engine::Ref<engine::AudioClip> GetSound() const;

  static void describe(engine::TypeBuilder<SoundSet>& t) {
    t.field("tag", &SoundSet::tag)
        .field("soundsElements", &SoundSet::soundsElements)
        .field("isOnePlayShoot", &SoundSet::isOnePlayShoot)
        .field("volume", &SoundSet::volume);
  }
};
