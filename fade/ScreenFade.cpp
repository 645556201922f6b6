/*
 * Turns each fade request into a tween on opacity_ and draws the result over the camera's picture.
 * The public overloads only choose a target, a time and a completion, then meet in StartFade. When
 * a tween completes, its PhaseEnd notifies listeners and, for a complete fade, starts the second
 * half through StartFade again. onAfterRender takes no part in the timing: it reads whatever
 * opacity_ holds at that moment. onCreate has to run before the pass, since it makes the material
 * the pass writes to.
 */
#include "fade/ScreenFade.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"

namespace {
// An opacity of 0.99995 is 0.00005 from 1 and counts as fully shown; 0.9998 still goes through the
// shader.
constexpr float kRestTolerance = 0.0001f;
}

void ScreenFade::describe(engine::TypeBuilder<ScreenFade>& t) {
  using S = ScreenFade;
  // Every overload, which scene data picks by its signature ("FadeIn(float, Signal, callback)").
  using None = void (S::*)();
  using Time = void (S::*)(float);
  using Event = void (S::*)(engine::Ref<Signal>);
  using Call = void (S::*)(Callback);
  using TimeEvent = void (S::*)(float, engine::Ref<Signal>);
  using TimeCall = void (S::*)(float, Callback);
  using TimeEventCall = void (S::*)(float, engine::Ref<Signal>, Callback);
  // Each cast picks one member of an overload set, whose bare name would be ambiguous as a
  // pointer. "opacity" binds the private field, and startFaded overwrites its value in the first
  // frame.
  t.field("startFaded", &S::startFaded)
      .field("color", &S::color)
      .field("fadeDuration", &S::fadeDuration)
      .field("fadeEaseType", &S::fadeEaseType)
      .field("useTexture", &S::useTexture)
      .field("maskTexture", &S::maskTexture)
      .field("opacity", &S::opacity_)
      .method("FadeOut", static_cast<None>(&S::FadeOut))
      .method("FadeOut", static_cast<Time>(&S::FadeOut))
      .method("FadeOut", static_cast<Event>(&S::FadeOut))
      .method("FadeOut", static_cast<Call>(&S::FadeOut))
      .method("FadeOut", static_cast<TimeCall>(&S::FadeOut))
      .method("FadeIn", static_cast<None>(&S::FadeIn))
      .method("FadeIn", static_cast<Time>(&S::FadeIn))
      .method("FadeIn", static_cast<Event>(&S::FadeIn))
      .method("FadeIn", static_cast<Call>(&S::FadeIn))
      .method("FadeIn", static_cast<TimeCall>(&S::FadeIn))
      .method("FadeIn", static_cast<TimeEventCall>(&S::FadeIn))
      .method("FadeComplete", static_cast<None>(&S::FadeComplete))
      .method("FadeComplete", static_cast<Time>(&S::FadeComplete))
      .method("FadeCompleteWithEventBetween", static_cast<Event>(&S::FadeCompleteWithEventBetween))
      .method("FadeCompleteWithEventBetween", static_cast<Call>(&S::FadeCompleteWithEventBetween))
      .method("FadeCompleteWithEventBetween", static_cast<TimeEvent>(&S::FadeCompleteWithEventBetween))
      .method("FadeCompleteWithEventBetween", static_cast<TimeCall>(&S::FadeCompleteWithEventBetween))
      .method("FadeCompleteWithEventAfter", static_cast<Event>(&S::FadeCompleteWithEventAfter))
      .method("FadeCompleteWithEventAfter", static_cast<Call>(&S::FadeCompleteWithEventAfter))
      .method("FadeCompleteWithEventAfter", static_cast<TimeEvent>(&S::FadeCompleteWithEventAfter))
      .method("FadeCompleteWithEventAfter", static_cast<TimeCall>(&S::FadeCompleteWithEventAfter));
}

// The two virtual hooks are called here because a base constructor could not reach the derived
// class's versions.
void ScreenFade::onCreate() {
  becomeInstance();
  // The shader is chosen once: a later change of useTexture switches the values the pass
  // writes, not the shader.
  material_ = std::make_unique<engine::Material>(shaderFor(useTexture));
  material_->setName(name() + " (Fade)");
}

void ScreenFade::onFirstFrame() {
  if (!startFaded) return;
  opacity_ = FadeOutValue;
  // A tween made now would already move in this frame; the first frame is drawn covered
  // and the reveal starts with the next one.
  startRoutine(RevealAfterFirstFrame());
}

engine::Routine ScreenFade::RevealAfterFirstFrame() {
  co_await engine::wait::nextFrame();
  FadeIn();
}

void ScreenFade::onAfterRender(const engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (useTexture) {
    // Through the mask at every opacity, 1 included; blit binds the picture as "_MainTex".
    material_->setColor("_MaskColor", color);
    material_->setFloat("_MaskValue", opacity_);
    material_->setTexture("_MaskTex", maskTexture.get());
    engine::Graphics::blit(source, destination, material_.get());
    return;
  }
  if (std::fabs(opacity_ - FadeInValue) < kRestTolerance) {
    // Snapping removes the small remainder, so opacity() reports exactly 1 at rest and the plain
    // copy replaces the shader pass.
    opacity_ = FadeInValue;
    engine::Graphics::copy(source, destination);
    return;
  }
  // Written on every pass, so a change of color shows in the next one without a new fade.
  material_->setColor(color);
  material_->setFloat("_opacity", opacity_);
  engine::Graphics::blit(source, destination, material_.get());
}

// Every fade without its own time comes through here, the startFaded reveal included, so those
// need fadeDuration assigned.
float ScreenFade::duration() const { return fadeDuration->get(); }

// The dereference is the check. Callers evaluate it before StartFade is entered, so a missing
// event leaves the opacity without a new tween.
engine::Ref<Signal> ScreenFade::required(const engine::Ref<Signal>& event) {
  Signal& bound = *event;
  return bound;
}

// The order matters: event and callback run while the phase's end value still stands, before the
// fade in gets its tween. Either may be empty, as most operations fill just one.
void ScreenFade::PhaseEnd::operator()() const {
  if (Signal* s = event.get()) s->raise();
  if (callback) callback();
  if (!thenFadeIn) return;
  // Only a negative time means fadeDuration: -1 reads it now, after the callback, which may have
  // changed it, while 0 stays 0.
  const float time = inTime < 0.0f ? fade->duration() : inTime;
  // ending() leaves thenFadeIn false, so the chain stops after this second phase.
  if (afterEvent.isAssigned() || afterCallback) fade->StartFade(FadeInValue, time, fade->ending(afterEvent, afterCallback));
  else fade->StartFade(FadeInValue, time, {});
}

// Takes no start value: the tween gets the current opacity through the getter, so a fade can begin
// partway, for example from 0.4 towards 1.
void ScreenFade::StartFade(float targetValue, float time, Callback callback) {
  engine::FloatTween& tween = world().service<engine::Tweens>().floatTo(
      *this, [this] { return GetOpacity(); }, [this](float v) { SetOpacity(v); }, targetValue, time);
  tween.setEase(fadeEaseType);
  // Calling an empty std::function throws, so only a filled one is attached. A PhaseEnd wrapped in
  // a Callback always counts as filled, even with nothing to notify.
  if (callback) tween.onComplete(std::move(callback));
}

void ScreenFade::FadeOut() { StartFade(FadeOutValue, duration(), {}); }
void ScreenFade::FadeOut(float time) { StartFade(FadeOutValue, time, {}); }
void ScreenFade::FadeOut(engine::Ref<Signal> eventFadeOver) {
  StartFade(FadeOutValue, duration(), ending(required(eventFadeOver)));
}
void ScreenFade::FadeOut(Callback callback) { StartFade(FadeOutValue, duration(), std::move(callback)); }
void ScreenFade::FadeOut(float time, Callback callback) { StartFade(FadeOutValue, time, std::move(callback)); }

void ScreenFade::FadeIn() { StartFade(FadeInValue, duration(), {}); }
void ScreenFade::FadeIn(float time) { StartFade(FadeInValue, time, {}); }
void ScreenFade::FadeIn(engine::Ref<Signal> eventFadeOver) {
  StartFade(FadeInValue, duration(), ending(required(eventFadeOver)));
}
void ScreenFade::FadeIn(Callback callback) { StartFade(FadeInValue, duration(), std::move(callback)); }
void ScreenFade::FadeIn(float time, Callback callback) { StartFade(FadeInValue, time, std::move(callback)); }
void ScreenFade::FadeIn(float time, engine::Ref<Signal> eventFadeOver, Callback callback) {
  // The event is mandatory here even when a callback is given; on completion the event is raised
  // first.
  StartFade(FadeInValue, time, ending(required(eventFadeOver), std::move(callback)));
}

// Time is per half: FadeComplete(0.5f) spends half a second covering and another half revealing.
void ScreenFade::FadeComplete() { StartFade(FadeOutValue, duration(), thenIn(-1.0f)); }
void ScreenFade::FadeComplete(float time) { StartFade(FadeOutValue, time, thenIn(time)); }

// The event goes into the first phase's own end, so it is raised once the cover is complete and
// before the reveal starts.
void ScreenFade::FadeCompleteWithEventBetween(engine::Ref<Signal> eventWhileTransition) {
  PhaseEnd end = thenIn(-1.0f);
  end.event = required(eventWhileTransition);
  StartFade(FadeOutValue, duration(), end);
}
void ScreenFade::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
  PhaseEnd end = thenIn(-1.0f);
  end.callback = std::move(callbackWhileTransition);
  StartFade(FadeOutValue, duration(), end);
}
void ScreenFade::FadeCompleteWithEventBetween(float time, engine::Ref<Signal> eventWhileTransition) {
  PhaseEnd end = thenIn(time);
  end.event = required(eventWhileTransition);
  StartFade(FadeOutValue, time, end);
}
void ScreenFade::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
  PhaseEnd end = thenIn(time);
  end.callback = std::move(callbackWhileTransition);
  StartFade(FadeOutValue, time, end);
}

// The event travels inside the first PhaseEnd as afterEvent and moves to the second phase's end.
// It is still checked here, before the screen starts to darken.
void ScreenFade::FadeCompleteWithEventAfter(engine::Ref<Signal> eventAfterTransition) {
  StartFade(FadeOutValue, duration(), thenIn(-1.0f, required(eventAfterTransition)));
}
void ScreenFade::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
  // The empty braces leave afterEvent unassigned; the callback alone is enough to give the second
  // phase a completion.
  StartFade(FadeOutValue, duration(), thenIn(-1.0f, {}, std::move(callbackAfterTransition)));
}
void ScreenFade::FadeCompleteWithEventAfter(float time, engine::Ref<Signal> eventAfterTransition) {
  StartFade(FadeOutValue, time, thenIn(time, required(eventAfterTransition)));
}
void ScreenFade::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
  StartFade(FadeOutValue, time, thenIn(time, {}, std::move(callbackAfterTransition)));
}
