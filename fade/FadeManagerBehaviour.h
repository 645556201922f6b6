#pragma once
// Covers and uncovers the screen with an interface image whose material turns "_Progress"
// into coverage (1 covered, 0 uncovered). The progress follows `transition` over time, the
// frame time multiplied by `timeScale`; the time of the curve's last key is a fade's length.
// Here a fade in brings the cover in and a fade out takes it away, the opposite sense to
// the camera fades.
//
//   manager.StartFadeIn(levelCovered);   // covers; raises levelCovered when covered
//   manager.StartFadeOut(levelCovered);  // uncovers, hides the image, raises nothing
//
// The image's material is `fadeMaterial` itself, not a copy. The first StartFade(true)
// while the screen is still covered from the start runs no fade: it clears `startFaded`
// and raises `fadeCompleted` on the next frame. The per-frame step runs only while the
// component is enabled: StartFade enables it and the completing step disables it again.
// A curve without keys is 0 everywhere and ends every fade on its first step.
#include <array>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/Signal.h"

class FadeManagerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(FadeManagerBehaviour, engine::Component)

public:
  static constexpr const char* kProgress = "_Progress";
  // The shader of the game's covering wipe (its fadeMaterial in the main scene), which the
  // interface draws: for compiling ahead.
  static constexpr std::array<std::string_view, 1> kShaders{"Wisp/InterfaceFadeWipe"};

  engine::Ref<engine::Material> fadeMaterial;
  engine::AnimationCurve transition;
  engine::Ref<FixedFloat> timeScale;
  engine::Ref<Signal> fadeCompleted;
  engine::Ref<SharedBool> startFaded;
  engine::Ref<engine::Image> image;
  bool fadeIn = false;
  float time = 0.0f;

  void StartFade(bool covering);
  void StartFadeIn(engine::Ref<Signal> onComplete);
  void StartFadeOut(engine::Ref<Signal> onComplete);

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

  static void describe(engine::TypeBuilder<FadeManagerBehaviour>& t) {
    using F = FadeManagerBehaviour;
    t.field("fadeMaterial", &F::fadeMaterial)
        .field("transition", &F::transition)
        .field("timeScale", &F::timeScale)
        .field("fadeCompleted", &F::fadeCompleted)
        .field("startFaded", &F::startFaded)
        .field("image", &F::image)
        .field("fadeIn", &F::fadeIn)
        .field("time", &F::time)
        .method("StartFade", &F::StartFade)
        .method("StartFadeIn", &F::StartFadeIn)
        .method("StartFadeOut", &F::StartFadeOut);
  }

private:
  engine::Routine FadeCompletedNextFrame();
};
