#include "util/BetterCoroutine.h"

#include "engine/core/World.h"

namespace Velora::Utility {

std::unique_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component& behaviour, float delay,
                                                                  float step, Callback startCallback,
                                                                  ActionCallback actionCallback,
                                                                  Callback endCallback) {
  auto made = std::make_unique<BetterCoroutine>(behaviour, delay, step, std::move(startCallback),
                                                std::move(actionCallback), std::move(endCallback));
  made->Start();
  return made;
}

std::unique_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component& behaviour, float delay,
                                                                  Callback callback) {
  auto made = std::make_unique<BetterCoroutine>(behaviour, delay, 0.0f, Callback{}, ActionCallback{},
                                                std::move(callback));
  made->Start();
  return made;
}

BetterCoroutine::BetterCoroutine(engine::Component& behaviour, float delay, float step, Callback startCallback,
                                 ActionCallback actionCallback, Callback endCallback)
    : _behaviour(behaviour),
      _delay(delay),
      _step(step),
      _startCallback(std::move(startCallback)),
      _actionCallback(std::move(actionCallback)),
      _endCallback(std::move(endCallback)) {}

BetterCoroutine::~BetterCoroutine() {
  // The runs' frames point at this object: none may resume once it is gone.
  if (engine::Component* host = _behaviour.get())
    for (const engine::RoutineHandle& run : started_) host->stopRoutine(run);
}

void BetterCoroutine::UpdateTiming(float delay, float step) {
  _delay = delay;
  _step = step;
}

void BetterCoroutine::Start() {
  engine::Component& host = _behaviour.require();
  std::erase_if(started_, [&](const engine::RoutineHandle& run) { return !host.world().routines().isRunning(run); });
  _routine = host.startRoutine(CoroutineExecution());
  started_.push_back(_routine);
}

void BetterCoroutine::Stop() {
  engine::Component* host = _behaviour.get();
  if (host == nullptr || _routine.isNull()) return;
  host->stopRoutine(_routine);
}

engine::Routine BetterCoroutine::CoroutineExecution() {
  // A callback may destroy this object (its holder lets it go at the end of a run): after
  // each one the run checks that it still has an object to work on.
  const std::weak_ptr<const bool> alive = life_;
  _running = true;
  _time = 0.0f;
  if (_startCallback) _startCallback();
  if (alive.expired()) co_return;
  // The mode is chosen once; a step that is zero, negative or not a number is per frame.
  const bool stepped = _step > 0.0f;
  float stepCounter = 0.0f;
  const engine::World& world = _behaviour->world();
  for (;;) {
    // The end test: equal is not over; a delay or time that is not a number ends the run.
    if (!(_time <= _delay)) {
      if (_actionCallback) _actionCallback(_delay);
      if (alive.expired()) co_return;
      if (_endCallback) _endCallback();
      if (alive.expired()) co_return;
      _running = false;
      co_return;
    }
    co_await engine::wait::nextFrame();
    const float dt = world.time().deltaTime();
    if (stepped) {
      stepCounter += dt;
      _time += dt;
      if (stepCounter < _step) continue;
      stepCounter = 0.0f;  // the surplus over the step is dropped
    } else {
      _time += dt;
    }
    if (_actionCallback) _actionCallback(_time);
    if (alive.expired()) co_return;
  }
}

}  // namespace Velora::Utility
