/*
 * Plays a clip from a sound set on one audio source, unless the shared switch is off.
 */
#include "ui/AudioBehaviour.h"

void AudioBehaviour::PlaySound(const engine::Ref<SoundSet>& sound) {
  // Tested first, so a silenced call neither asks the set for a clip nor touches the source.
  if (!audioStatus->get()) return;
  const engine::Ref<engine::AudioClip> clip = sound->GetSound();
  engine::AudioSource& source = *audioSource;
  if (sound->isOnePlayShoot) {
    source.playOneShot(clip, sound->volume);
    return;
  }
  source.clip = clip;
  source.setVolume(sound->volume);
  source.play();
}
