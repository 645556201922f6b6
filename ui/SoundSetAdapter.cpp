/*
 * bound_ keeps the signal that issued token_, so onDisable unbinds there even if event was
 * reassigned meanwhile.
 */
#include "ui/SoundSetAdapter.h"

void SoundSetAdapter::onEnable() {
  Signal* e = event.get();
  if (e == nullptr) return;
  bound_ = event;
  token_ = e->bind(*this, &SoundSetAdapter::Play);
}

void SoundSetAdapter::onDisable() {
  if (Signal* e = bound_.get()) e->unbind(token_);
  bound_.reset();
}

void SoundSetAdapter::Play() { audio->PlaySound(sound); }
