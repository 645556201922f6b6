/*
 * Animates a cover image's material along a curve. StartFade sets the direction and rewinds the
 * time; onFrame then advances it to the last key and disables the component. The completion signal
 * must be assigned before StartFade, as the wrappers do.
 */
#include "fade/FadeManagerBehaviour.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void FadeManagerBehaviour::onCreate() {
  image = getComponentInChildren<engine::Image>();
  image->material = fadeMaterial;
  if (!startFaded->get()) {
    image->object().setActive(false);
  } else {
    fadeMaterial->setFloat(kProgress, 1.0f);
    image->object().setActive(true);
  }
}

void FadeManagerBehaviour::StartFade(bool covering) {
  if (startFaded->get() && covering) {
    // Still covered from the start: nothing to run, the cover is already there.
    startFaded->set(false);
    startRoutine(FadeCompletedNextFrame());
    return;
  }
  fadeIn = covering;
  setEnabled(true);
  image->object().setActive(true);
  time = 0.0f;
}

void FadeManagerBehaviour::StartFadeIn(engine::Ref<Signal> onComplete) {
  fadeCompleted = onComplete;
  StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(engine::Ref<Signal> onComplete) {
  fadeCompleted = onComplete;
  StartFade(false);
}

engine::Routine FadeManagerBehaviour::FadeCompletedNextFrame() {
  co_await engine::wait::seconds(0.0f);
  fadeCompleted->raise();
}

void FadeManagerBehaviour::onFrame() {
  const float length = transition.lastKeyTime();
  // Clamping makes the equality test below exact: 0.98 + 0.05 with length 1 stores 1.
  time = std::min(time + world().time().deltaTime() * timeScale->get(), length);
  const float p = transition.evaluate(time);
  // Uncovering mirrors the curve: p = 0.25 gives progress 0.75.
  fadeMaterial->setFloat(kProgress, fadeIn ? p : 1.0f - p);
  if (time == 0.0f || time == length) {
    setEnabled(false);
    if (fadeIn) fadeCompleted->raise();
    else image->object().setActive(false);
  }
}

void FadeManagerBehaviour::onDestroy() {
  // The progress stays in the material, so it returns to uncovered here; either reference may be
  // empty by now.
  if (engine::Image* shown = image.get())
    if (engine::Material* m = shown->material.get()) m->setFloat(kProgress, 0.0f);
}
