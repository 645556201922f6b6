/*
 * Keeps the list of enabled animators and advances them in order each frame. An animator's
 * serviceSlot_ is its index in that list, or -1 outside it, which makes repeated add() and
 * remove() calls harmless.
 */
#include "engine/animation/Animators.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void Animators::add(Animator& animator) {
  if (animator.serviceSlot_ >= 0) return;
  animator.serviceSlot_ = static_cast<std::int32_t>(animators_.size());
  animators_.push_back(&animator);
  ++count_;
}

void Animators::remove(Animator& animator) {
  if (animator.serviceSlot_ < 0) return;
  animators_[static_cast<std::size_t>(animator.serviceSlot_)] = nullptr;
  animator.serviceSlot_ = -1;
  --count_;
  holes_ = true;
  if (!animating_) compact();
}

void Animators::compact() {
  std::size_t kept = 0;
  for (Animator* a : animators_) {
    if (a == nullptr) continue;
    a->serviceSlot_ = static_cast<std::int32_t>(kept);
    // Writing in place works because kept never passes the read position: in [A, null, C], C moves
    // from slot 2 to slot 1.
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  holes_ = false;
}

void Animators::onAnimate() {
  const float delta = world_.time().deltaTime();
  animating_ = true;
  // Animators enabled during the phase are appended and first advance next frame.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->advance(delta);
  animating_ = false;
  if (holes_) compact();
}

}  // namespace engine
