/*
 * Copies the duration before waiting, so changing it later leaves a running timer alone, then
 * raises the callbacks.
 */
#include "util/TimerHelper.h"

engine::Routine TimerHelper::TimerCoroutine() {
  const float wait = duration;
  if (isRealtime) co_await engine::wait::realSeconds(wait);
  else co_await engine::wait::seconds(wait);
  callback.invoke();
}
