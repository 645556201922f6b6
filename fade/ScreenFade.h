#pragma once
// The screen fade that both camera fades share: an opacity (1 the picture fully shown, 0
// fully covered by `color`, or through `maskTexture` in texture mode) moved by float tweens,
// and a full-screen pass after the camera renders that applies it through a material of the
// component's own. The two fades differ only in where they take their shaders from
// (shaderFor): FadeCamera looks them up by name, Fade loads them by path.
//
//   fade.FadeOut();                                  // to covered over fadeDuration
//   fade.FadeIn(0.5f, [] { ... });                   // to shown in half a second, then the callback
//   fade.FadeCompleteWithEventBetween(levelCovered); // out; raise while covered; in
//
// Every operation ends in one or two tweens, none of which stops another: a fade started
// while one runs leaves both writing the opacity, and each fires its own completion. Phases
// without a time last fadeDuration, read as each phase starts. Scene data binds every
// overload by its signature ("FadeOut(float)", "FadeOut(Signal)", "FadeOut(callback)",
// "FadeIn(float, Signal, callback)"), a callback written as a callback list.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "shared/FixedFloat.h"
#include "shared/Signal.h"

class ScreenFade : public engine::Component {
  ENGINE_COMPONENT(ScreenFade, engine::Component)

public:
  using Callback = std::function<void()>;

  static constexpr float FadeInValue = 1.0f;
  static constexpr float FadeOutValue = 0.0f;

  bool startFaded = false;
  engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<FixedFloat> fadeDuration;
  engine::Ease fadeEaseType = engine::Ease::Linear;
  bool useTexture = false;
  engine::Ref<engine::Texture> maskTexture;

  void FadeOut();
  void FadeOut(float time);
  void FadeOut(engine::Ref<Signal> eventFadeOver);
  void FadeOut(Callback callback);
  void FadeOut(float time, Callback callback);

  void FadeIn();
  void FadeIn(float time);
  void FadeIn(engine::Ref<Signal> eventFadeOver);
  void FadeIn(Callback callback);
  void FadeIn(float time, Callback callback);
  void FadeIn(float time, engine::Ref<Signal> eventFadeOver, Callback callback);

  void FadeComplete();
  void FadeComplete(float time);

  void FadeCompleteWithEventBetween(engine::Ref<Signal> eventWhileTransition);
  void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
  void FadeCompleteWithEventBetween(float time, engine::Ref<Signal> eventWhileTransition);
  void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);

  void FadeCompleteWithEventAfter(engine::Ref<Signal> eventAfterTransition);
  void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
  void FadeCompleteWithEventAfter(float time, engine::Ref<Signal> eventAfterTransition);
  void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

  // The pass's state, for tests and the trace.
  float opacity() const { return opacity_; }
  engine::Material* material() const { return material_.get(); }

  void onCreate() override;
  void onFirstFrame() override;
  void onAfterRender(const engine::RenderTexture& source, engine::RenderTexture& destination) override;

  static void describe(engine::TypeBuilder<ScreenFade>& t);

protected:
  // The shader of the plain or the texture pass; null (with an error line) when missing,
  // and the pass then copies the picture unchanged.
  virtual engine::Shader* shaderFor(bool texture) const = 0;
  // Where the concrete class keeps itself as its Instance.
  virtual void becomeInstance() = 0;

private:
  float GetOpacity() const { return opacity_; }
  void SetOpacity(float value) { opacity_ = value; }
  // What the end of a phase does, one type for every operation (one closure type keeps the
  // browser's program small): raise `event`, call `callback`, then, for the first half of a
  // complete fade, start the fade in (of `inTime`, or fadeDuration when negative) whose end
  // raises `afterEvent` and calls `afterCallback`.
  struct PhaseEnd {
    ScreenFade* fade = nullptr;
    engine::Ref<Signal> event;
    Callback callback;
    bool thenFadeIn = false;
    float inTime = -1.0f;
    engine::Ref<Signal> afterEvent;
    Callback afterCallback;
    void operator()() const;
  };

  void StartFade(float targetValue, float time, Callback callback);
  engine::Routine RevealAfterFirstFrame();
  float duration() const;
  // An event variant needs its event: without one the call stops here, with the engine's line.
  static engine::Ref<Signal> required(const engine::Ref<Signal>& event);
  PhaseEnd ending(engine::Ref<Signal> event, Callback callback = {}) {
    return {this, event, std::move(callback), false, -1.0f, {}, {}};
  }
  PhaseEnd thenIn(float inTime, engine::Ref<Signal> afterEvent = {}, Callback afterCallback = {}) {
    return {this, {}, {}, true, inTime, afterEvent, std::move(afterCallback)};
  }

  float opacity_ = 1.0f;
  std::unique_ptr<engine::Material> material_;
};
