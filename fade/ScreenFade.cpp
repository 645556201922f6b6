#include "fade/ScreenFade.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kRestTolerance = 0.0001f;
}

void ScreenFade::describe(engine::TypeBuilder<ScreenFade>& t) {
  using S = ScreenFade;
  // The overloads scene data reaches, picked by their signatures.
  using None = void (S::*)();
  using Time = void (S::*)(float);
  using Event = void (S::*)(engine::Ref<Signal>);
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
      .method("FadeIn", static_cast<None>(&S::FadeIn))
      .method("FadeIn", static_cast<Time>(&S::FadeIn))
      .method("FadeIn", static_cast<Event>(&S::FadeIn))
      .method("FadeComplete", static_cast<None>(&S::FadeComplete))
      .method("FadeComplete", static_cast<Time>(&S::FadeComplete))
      .method("FadeCompleteWithEventBetween", static_cast<Event>(&S::FadeCompleteWithEventBetween))
      .method("FadeCompleteWithEventAfter", static_cast<Event>(&S::FadeCompleteWithEventAfter));
}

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
    opacity_ = FadeInValue;
    engine::Graphics::copy(source, destination);
    return;
  }
  material_->setColor(color);
  material_->setFloat("_opacity", opacity_);
  engine::Graphics::blit(source, destination, material_.get());
}

float ScreenFade::duration() const { return fadeDuration->get(); }

ScreenFade::Callback ScreenFade::raising(engine::Ref<Signal> event) {
  Signal& bound = *event;  // an event variant needs its event: without one the call stops here
  engine::Ref<Signal> kept(bound);
  return [kept] {
    if (Signal* s = kept.get()) s->raise();
  };
}

void ScreenFade::StartFade(float targetValue, float time, Callback callback) {
  engine::FloatTween& tween = world().service<engine::Tweens>().floatTo(
      *this, [this] { return GetOpacity(); }, [this](float v) { SetOpacity(v); }, targetValue, time);
  tween.setEase(fadeEaseType);
  if (callback) tween.onComplete(std::move(callback));
}

void ScreenFade::FadeOut() { StartFade(FadeOutValue, duration(), {}); }
void ScreenFade::FadeOut(float time) { StartFade(FadeOutValue, time, {}); }
void ScreenFade::FadeOut(engine::Ref<Signal> eventFadeOver) { StartFade(FadeOutValue, duration(), raising(eventFadeOver)); }
void ScreenFade::FadeOut(Callback callback) { StartFade(FadeOutValue, duration(), std::move(callback)); }
void ScreenFade::FadeOut(float time, Callback callback) { StartFade(FadeOutValue, time, std::move(callback)); }

void ScreenFade::FadeIn() { StartFade(FadeInValue, duration(), {}); }
void ScreenFade::FadeIn(float time) { StartFade(FadeInValue, time, {}); }
void ScreenFade::FadeIn(engine::Ref<Signal> eventFadeOver) { StartFade(FadeInValue, duration(), raising(eventFadeOver)); }
void ScreenFade::FadeIn(Callback callback) { StartFade(FadeInValue, duration(), std::move(callback)); }
void ScreenFade::FadeIn(float time, Callback callback) { StartFade(FadeInValue, time, std::move(callback)); }
void ScreenFade::FadeIn(float time, engine::Ref<Signal> eventFadeOver, Callback callback) {
  Callback raise = raising(eventFadeOver);
  StartFade(FadeInValue, time, [raise = std::move(raise), callback = std::move(callback)] {
    raise();
    if (callback) callback();
  });
}

void ScreenFade::FadeComplete() {
  FadeOut(Callback([this] { FadeIn(); }));
}
void ScreenFade::FadeComplete(float time) {
  FadeOut(time, [this, time] { FadeIn(time); });
}

void ScreenFade::FadeCompleteWithEventBetween(engine::Ref<Signal> eventWhileTransition) {
  Callback between = raising(eventWhileTransition);
  FadeOut(Callback([this, between = std::move(between)] {
    between();
    FadeIn();
  }));
}
void ScreenFade::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
  FadeOut(Callback([this, between = std::move(callbackWhileTransition)] {
    if (between) between();
    FadeIn();
  }));
}
void ScreenFade::FadeCompleteWithEventBetween(float time, engine::Ref<Signal> eventWhileTransition) {
  Callback between = raising(eventWhileTransition);
  FadeOut(time, [this, time, between = std::move(between)] {
    between();
    FadeIn(time);
  });
}
void ScreenFade::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
  FadeOut(time, [this, time, between = std::move(callbackWhileTransition)] {
    if (between) between();
    FadeIn(time);
  });
}

void ScreenFade::FadeCompleteWithEventAfter(engine::Ref<Signal> eventAfterTransition) {
  Callback after = raising(eventAfterTransition);
  FadeOut(Callback([this, after = std::move(after)] { FadeIn(after); }));
}
void ScreenFade::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
  FadeOut(Callback([this, after = std::move(callbackAfterTransition)] { FadeIn(after); }));
}
void ScreenFade::FadeCompleteWithEventAfter(float time, engine::Ref<Signal> eventAfterTransition) {
  Callback after = raising(eventAfterTransition);
  FadeOut(time, [this, time, after = std::move(after)] { FadeIn(time, after); });
}
void ScreenFade::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
  FadeOut(time, [this, time, after = std::move(callbackAfterTransition)] { FadeIn(time, after); });
}
