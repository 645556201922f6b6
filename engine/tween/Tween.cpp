#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/EngineObject.h"
#include "engine/core/MissingReference.h"

namespace engine {

namespace {
// Frame times summed in single precision fall a little short of round durations (30
// frames of 1/60 s make 0.49999997 s); this much short counts as the end.
constexpr float kEndMargin = 1e-5f;
}  // namespace

Tween::Tween(ObjectId target, float duration) : target_(target), duration_(duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::onStart(Callback callback) {
  onStart_ = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::setOwner(const EngineObject& owner) {
  owner_ = owner.id();
  return *this;
}

const EngineObject* Tween::context(EngineObject& target) const {
  if (!owner_.isNull())
    if (const EngineObject* owner = EngineObject::find(owner_)) return owner;
  return &target;
}

EngineObject* Tween::liveTarget() {
  EngineObject* target = EngineObject::find(target_);
  if (target == nullptr || (!owner_.isNull() && EngineObject::find(owner_) == nullptr)) {
    done_ = true;
    return nullptr;
  }
  return target;
}

void Tween::run(const Callback& callback, EngineObject& target) {
  if (callback) runGuarded(context(target), callback);
}

bool Tween::start(EngineObject& target) {
  if (!started_) {
    started_ = true;
    // Moved out: it runs once, and it may set up this very tween again.
    const Callback callback = std::move(onStart_);
    run(callback, target);
    // The callback may have killed or completed this tween.
    if (done_) return false;
  }
  if (!begun_) {
    if (!begin(target)) {
      done_ = true;
      return false;
    }
    begun_ = true;
  }
  return true;
}

void Tween::finish(EngineObject& target) {
  // A setter that completes its own tween must not start the end a second time.
  if (ending_) return;
  ending_ = true;
  elapsed_ = duration_;
  const bool written = write(target, 1.0f);
  // The setter may have killed this very tween: then it ends without its completion.
  const bool killed = done_;
  done_ = true;
  if (!written || killed) return;
  const Callback callback = std::move(onComplete_);
  run(callback, target);
}

void Tween::advance(float delta) {
  if (done_) return;
  EngineObject* target = liveTarget();
  if (target == nullptr || (!begun_ && !start(*target))) return;
  if (delta > 0.0f) elapsed_ += delta;
  if (elapsed_ + kEndMargin >= duration_) {
    finish(*target);
    return;
  }
  if (!write(*target, applyEase(ease_, elapsed_ / duration_))) done_ = true;
}

void Tween::complete() {
  if (done_) return;
  EngineObject* target = liveTarget();
  if (target == nullptr || !start(*target)) return;
  finish(*target);
}

}  // namespace engine
