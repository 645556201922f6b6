/*
 * Owns the tweens of a world and drives them frame by frame. Each maker passes its new tween to
 * add, which numbers it, gives it the current defaults and files it in tweens_, or in incoming_
 * while onAnimate is walking. Ending a tween just marks it done; sweep later frees the marked ones
 * and moves incoming_ into tweens_. It runs after the walk when something ended or waits, and at
 * the end of a frame in which an object was destroyed.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

template <class T>
T& Tweens::add(std::unique_ptr<T> tween) {
  T& ref = *tween;
  ref.id_ = nextId_++;
  // The defaults are copied in before the caller gets the reference, so a setter chained on it
  // overrides them, and a later change of default leaves this tween alone.
  ref.ease_ = defaultEase_;
  ref.unscaled_ = unscaledByDefault_;
  (animating_ ? incoming_ : tweens_).push_back(std::move(tween));
  return ref;
}

// Ended tweens stay in the lists until a sweep, so the queries skip them here.
template <class F>
void Tweens::forEachLive(F&& visit) const {
  for (const auto& t : tweens_)
    if (!t->isDone()) visit(*t);
  for (const auto& t : incoming_)
    if (!t->isDone()) visit(*t);
}

FloatTween& Tweens::floatTo(const EngineObject& target, FloatTween::Getter getter, FloatTween::Setter setter, float to,
                       float duration) {
  // Tested before the moves below, after which getter and setter can no longer be relied on.
  const bool complete = getter && setter;
  auto& tween = add(std::make_unique<FloatTween>(target.id(), std::move(getter), std::move(setter), to, duration));
  if (!complete) {
    Log::error("a float tween needs both a getter and a setter; this one will not run", &target);
    tween.kill();
    ended_ = true;
  }
  return tween;
}

RotateTween& Tweens::rotateTo(Transform& transform, const Vec3& eulerDegrees, float duration) {
  return add(std::make_unique<RotateTween>(transform.id(), eulerDegrees, duration));
}

LookAtTween& Tweens::lookAt(Transform& transform, const Vec3& worldPoint, float duration, const Vec3& up) {
  return add(std::make_unique<LookAtTween>(transform.id(), worldPoint, up, duration));
}

ShakeTween& Tweens::shakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
  return add(std::make_unique<ShakeTween>(transform.id(), duration, strength, vibrato, randomness, fadeOut));
}

int Tweens::killAll(const EngineObject& target) {
  const ObjectId id = target.id();
  int killed = 0;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list)
      if (!t->isDone() && t->target() == id) {
        // Marked, not erased: a callback may call this while onAnimate is walking the list.
        t->kill();
        ++killed;
      }
  ended_ = ended_ || killed > 0;
  return killed;
}

int Tweens::completeAll(const EngineObject& target) {
  const ObjectId id = target.id();
  int completed = 0;
  // Callbacks may add tweens to either list (and so move its storage): walk by index, up to
  // the lengths the lists had when the call began.
  for (auto* list : {&tweens_, &incoming_}) {
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count; ++i) {
      // This refers to the tween, not to its slot: the unique_ptr may move with the list's storage
      // while the tween stays where it is.
      Tween& t = *(*list)[i];
      if (t.isDone() || t.target() != id) continue;
      t.complete();
      ++completed;
    }
  }
  ended_ = ended_ || completed > 0;
  return completed;
}

bool Tweens::kill(TweenId id) {
  bool found = false;
  forEachLive([&](const Tween& t) {
    if (t.id() == id) found = true;
  });
  // An ended tween can still be in a list, so finding the id among the live ones decides the
  // result.
  if (!found) return false;
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list)
      if (t->id() == id) t->kill();
  ended_ = true;
  return true;
}

void Tweens::killEverything() {
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list) t->kill();
  ended_ = true;
}

bool Tweens::isActive(TweenId id) const {
  bool found = false;
  forEachLive([&](const Tween& t) { found = found || t.id() == id; });
  return found;
}

bool Tweens::isTweening(const EngineObject& target) const {
  const ObjectId id = target.id();
  bool found = false;
  forEachLive([&](const Tween& t) { found = found || t.target() == id; });
  return found;
}

std::size_t Tweens::activeCount() const {
  std::size_t n = 0;
  forEachLive([&](const Tween&) { ++n; });
  return n;
}

void Tweens::onAnimate() {
  const Time& time = world_.time();
  const float scaled = time.deltaTime();
  const float real = time.unscaledDeltaTime();
  animating_ = true;
  bool ended = false;
  // Nothing is added to tweens_ while animating_ is set, so its storage stays put.
  for (const auto& t : tweens_) {
    if (t->isDone()) continue;
    t->advance(t->isUnscaled() ? real : scaled);
    ended = ended || t->isDone();
  }
  animating_ = false;
  // A callback may kill a tween that the loop has already passed; the local flag misses that, but
  // kill has set ended_.
  if (ended || ended_ || !incoming_.empty()) sweep();
}

// Just a note, so that many destructions in one frame cost a single pass in onEndOfFrame.
void Tweens::onObjectDestroyed(SceneObject&) { targetsDestroyed_ = true; }

void Tweens::onEndOfFrame() {
  if (!targetsDestroyed_) return;
  targetsDestroyed_ = false;
  // Free the tweens (and what their callbacks hold) of targets destroyed this frame.
  for (auto& t : tweens_)
    if (!t->isDone()) t->liveTarget();
  sweep();
}

void Tweens::sweep() {
  ended_ = false;
  // Erasing keeps the order, and those in incoming_ are newer, so tweens_ stays in order of
  // making.
  std::erase_if(tweens_, [](const auto& t) { return t->isDone(); });
  for (auto& t : incoming_)
    if (!t->isDone()) tweens_.push_back(std::move(t));
  incoming_.clear();
}

}  // namespace engine
