#pragma once
// One running tween: a value of a target object animated over a duration with an easing.
// Made by the tween service (Tweens.h), which owns it; the setters return the tween so
// that a new tween can be set up in one statement:
//
//   tweens.rotateTo(transform(), {0, 90, 0}, 0.5f)
//       .setEase(Ease::OutBack)
//       .onComplete([this] { OnRotationEnd(); });
//
// The reference is for setting the tween up right away: a finished tween is freed in the
// next tween phase. To look at a tween later, keep its id() and ask the service.
#include <cstdint>
#include <functional>

#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"

namespace engine {

class EngineObject;

using TweenId = std::uint64_t;

class Tween {
public:
  using Callback = std::function<void()>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Runs when the tween first advances, before it reads its start value (so the callback
  // may still set it), or when it is completed before it ever advanced.
  Tween& onStart(Callback callback);
  // Runs once the tween has written its end value, or when it is completed early. Not run
  // when it is killed or its target is destroyed.
  Tween& onComplete(Callback callback);
  Tween& setEase(Ease ease);
  // Real time instead of scaled game time: the tween goes on while the game is paused.
  Tween& setUnscaled(bool unscaled = true);
  // The object whose code the callbacks are (usually the component that made the tween).
  // A failing callback is reported against it, and the tween dies with it, so callbacks
  // that capture it never run after it is gone. Unset, both are the target.
  Tween& setOwner(const EngineObject& owner);

  TweenId id() const { return id_; }
  ObjectId target() const { return target_; }
  float duration() const { return duration_; }
  // Seconds advanced so far (capped at the duration).
  float elapsed() const { return elapsed_; }
  Ease ease() const { return ease_; }
  bool isUnscaled() const { return unscaled_; }
  bool hasStarted() const { return started_; }
  // Completed, killed, or dead with its target or owner.
  bool isDone() const { return done_; }

protected:
  Tween(ObjectId target, float duration);

  // Reads the start value from the target; false when it cannot, and the tween dies.
  virtual bool begin(EngineObject& target) = 0;
  // Writes the value at an eased progress; at exactly 1 the exact end value. False when
  // writing failed, and the tween dies.
  virtual bool write(EngineObject& target, float eased) = 0;
  // The object that callbacks and game code written into the tween are reported against.
  const EngineObject* context(EngineObject& target) const;

private:
  friend class Tweens;

  // One frame of `delta` seconds (scaled or not, as the tween asks).
  void advance(float delta);
  // Jumps to the end value and runs the completion.
  void complete();
  void kill() { done_ = true; }
  // The target, or null (and the tween done) when it or the owner no longer exists.
  EngineObject* liveTarget();
  // Runs the start callback and reads the start value, each once; false when the tween
  // ended on the way.
  bool start(EngineObject& target);
  void finish(EngineObject& target);
  void run(const Callback& callback, EngineObject& target);

  TweenId id_ = 0;
  ObjectId target_;
  ObjectId owner_;
  float duration_;
  float elapsed_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool started_ = false;  // the start callback ran
  bool begun_ = false;    // the start value was read
  bool ending_ = false;   // writing its end value
  bool done_ = false;
  Callback onStart_;
  Callback onComplete_;
};

}  // namespace engine
