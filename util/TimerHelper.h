#pragma once
// Raises a designer callback list once `duration` seconds have passed after StartTimer:
// seconds of scaled game time (a pause holds the timer), or of real time with isRealtime.
//
//   { "component": "TimerHelper", "duration": 1.5,
//     "callback": { "entries": [ { "target": "Canvas/Hint", "method": "SetActive", "argument": true } ] } }
//
// Each StartTimer starts a timer of its own and keeps only the newest: two starts raise
// the list twice, and CancelTimer stops the newest alone. Destroying the component
// cancels it too.
#include "engine/binding/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

class TimerHelper final : public engine::Component {
  ENGINE_COMPONENT(TimerHelper, engine::Component)

public:
  float duration = 0.0f;
  bool isRealtime = false;
  engine::CallbackList callback;

  void StartTimer() { timerCoroutine = startRoutine(TimerCoroutine()); }
  void CancelTimer() { StopTimerCoroutine(); }

  void onDestroy() override { StopTimerCoroutine(); }

  static void describe(engine::TypeBuilder<TimerHelper>& t) {
    t.field("duration", &TimerHelper::duration)
        .field("isRealtime", &TimerHelper::isRealtime)
        .field("callback", &TimerHelper::callback)
        .method("StartTimer", &TimerHelper::StartTimer)
        .method("CancelTimer", &TimerHelper::CancelTimer);
  }

private:
  engine::Routine TimerCoroutine();
  void StopTimerCoroutine() {
    if (!timerCoroutine.isNull()) stopRoutine(timerCoroutine);
  }

  engine::RoutineHandle timerCoroutine;
};
