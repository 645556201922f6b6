#pragma once
// One timed run on a host component: a start callback once, a progress callback with the
// elapsed time every frame (or every `step` seconds), and an end callback once the elapsed
// time is past the delay. Time is the scaled frame time, so a run stands still while the
// game is paused. Not a component: whoever makes it keeps it, and may start it again.
//
//   auto fadeIn = BetterCoroutine::CreateCoroutine(*this, 0.5f, 0.0f,
//       [&] { label.setAlpha(0); },
//       [&](float t) { label.setAlpha(t / 0.5f); },
//       [&] { label.setAlpha(1); });
//   auto later = BetterCoroutine::CreateCoroutine(*this, 2.0f, [&] { Hide(); });
//
// A run starts inside Start (its first step runs at once) and ends in a later frame
// after the last progress call, which gets the delay itself. The run stops without an end
// callback when the host's object is deactivated or destroyed, or when this object is
// destroyed (it stops every run it started on a host that still exists).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Velora::Utility {

class BetterCoroutine {
public:
  using Callback = std::function<void()>;
  using ActionCallback = std::function<void(float)>;

  // Makes an instance and starts it.
  static std::unique_ptr<BetterCoroutine> CreateCoroutine(engine::Component& behaviour, float delay = 1.0f,
                                                          float step = 0.0f, Callback startCallback = {},
                                                          ActionCallback actionCallback = {},
                                                          Callback endCallback = {});
  // Only an end callback, after more than `delay` seconds.
  static std::unique_ptr<BetterCoroutine> CreateCoroutine(engine::Component& behaviour, float delay,
                                                          Callback callback);

  explicit BetterCoroutine(engine::Component& behaviour, float delay = 1.0f, float step = 0.0f,
                           Callback startCallback = {}, ActionCallback actionCallback = {},
                           Callback endCallback = {});
  ~BetterCoroutine();
  BetterCoroutine(const BetterCoroutine&) = delete;
  BetterCoroutine& operator=(const BetterCoroutine&) = delete;

  // A running run sees the new values from its next step; its mode (stepped or per frame)
  // stays what it was when it started.
  void UpdateTiming(float delay, float step = 0.0f);
  void SetStartCallback(Callback callback) { _startCallback = std::move(callback); }
  void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
  void SetEndCallback(Callback callback) { _endCallback = std::move(callback); }

  // A fresh run from elapsed time 0. A run already going is not stopped: both then add
  // frame time to the same elapsed time.
  void Start();
  // Stops the run that the latest Start began, without callbacks; IsRunning stays as it was.
  void Stop();

  float Duration() const { return _delay; }
  bool IsRunning() const { return _running; }

private:
  engine::Routine CoroutineExecution();

  engine::RoutineHandle _routine;
  bool _running = false;
  engine::Ref<engine::Component> _behaviour;
  float _delay;
  float _time = 0.0f;
  float _step;
  Callback _startCallback;
  ActionCallback _actionCallback;
  Callback _endCallback;
  std::vector<engine::RoutineHandle> started_;  // every run begun, to stop them with this object
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);  // gone with this object
};

}  // namespace Velora::Utility
