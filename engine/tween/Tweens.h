#pragma once
// Tweens: values animated over time with an easing. One service per world; it advances
// every tween once per frame, in the animation phase (after the routines, before the
// onLateFrame callbacks).
//
// See examples/tween.cpp.
//
// Rules:
// - Every tween belongs to a target (the transform, component, material... that it
//   animates). Once the target (or the owner set with setOwner) is destroyed (at the end
//   of the frame in which that was asked for), its tweens die without writing again and
//   without callbacks, and are freed at the latest in the next animation phase. Tweens do
//   not pause for inactive objects or disabled components.
// - Timing: a tween advances by the frame's scaled time (setUnscaled for real time, or
//   setUnscaledByDefault for all new ones). Made before the animation phase (in onFrame,
//   a routine, at scene start), it first advances in the same frame; made during the
//   phase (in another tween's callback), in the next frame. A tween of duration d ends
//   in the frame in which its time reaches d; a zero duration ends on its first advance.
// - The start callback runs at the first advance, before the start value is read; the
//   completion callback after the end value is written. Callbacks run through the
//   engine's guard: a failing one is one error line about the owner (or target) and the
//   tween goes on. They may make, kill or complete tweens, those of their own target too.
// - The easing of a new tween is the service's default easing (out-quad unless set with
//   setDefaultEase).
// - The reference returned by a maker is for setting the tween up at once. Keep its id()
//   to ask about it later (isActive, kill).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/LookAtTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/ShakeTween.h"

namespace engine {

class EngineObject;
class Transform;
class World;

class Tweens final : public WorldService {
public:
  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // --- Making tweens ---------------------------------------------------------------------
  // A float read through `getter` when the tween starts and written through `setter` on
  // every advance, up to `to`. Both are needed: without either, the tween is refused with
  // an error line and the returned tween is already done.
  FloatTween& floatTo(const EngineObject& target, FloatTween::Getter getter, FloatTween::Setter setter, float to,
                 float duration);
  // The transform's local rotation to Euler angles in degrees, by the shortest way.
  RotateTween& rotateTo(Transform& transform, const Vec3& eulerDegrees, float duration);
  // The transform turned so that +z faces a world point.
  LookAtTween& lookAt(Transform& transform, const Vec3& worldPoint, float duration, const Vec3& up = axis::up);
  // A shake of the transform's local position (see ShakeTween.h).
  ShakeTween& shakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

  // --- Stopping tweens -------------------------------------------------------------------
  // Stops every tween of the target where it is; no callback runs. Returns how many.
  int killAll(const EngineObject& target);
  // Brings every tween of the target to its end value and runs its completion (and its
  // start callback first, if it had not started). Tweens that those callbacks make are
  // left running. Returns how many were completed.
  int completeAll(const EngineObject& target);
  // Stops one tween; false when it had already ended.
  bool kill(TweenId id);
  void killEverything();

  // --- Asking ------------------------------------------------------------------------------
  bool isActive(TweenId id) const;
  bool isTweening(const EngineObject& target) const;
  // Tweens not yet ended.
  std::size_t activeCount() const;

  // --- Settings ----------------------------------------------------------------------------
  // The easing of tweens made from now on (out-quad until set).
  void setDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease defaultEase() const { return defaultEase_; }
  // Whether tweens made from now on run on real time (false until set).
  void setUnscaledByDefault(bool unscaled) { unscaledByDefault_ = unscaled; }
  bool unscaledByDefault() const { return unscaledByDefault_; }

  // --- Frame ---------------------------------------------------------------------------
  void onAnimate() override;
  void onObjectDestroyed(SceneObject& object) override;
  void onEndOfFrame() override;

private:
  template <class T>
  T& add(std::unique_ptr<T> tween);
  template <class F>
  void forEachLive(F&& visit) const;
  void sweep();

  World& world_;
  // Tweens in the order they were made. Those made during the animation phase wait in
  // incoming_ until it is over, so that the phase never walks a growing list.
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> incoming_;
  bool animating_ = false;
  bool ended_ = false;  // some tween ended outside the advance loop: sweep
  bool targetsDestroyed_ = false;
  TweenId nextId_ = 1;
  Ease defaultEase_ = Ease::OutQuad;
  bool unscaledByDefault_ = false;
};

}  // namespace engine
