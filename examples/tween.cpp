// Tweens: values animated over time with an easing, advanced once a frame by the world's
// Tweens service. Every tween belongs to a target and dies with it, without callbacks.
#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

// Fades in and turns to face the player when the scene starts.
class Sign final : public engine::Component {
  ENGINE_COMPONENT(Sign, engine::Component)

public:
  float opacity = 0.0f;
  bool turned = false;

  void onFirstFrame() override {
    auto& tweens = world().service<engine::Tweens>();
    tweens.rotateTo(transform(), {0.0f, 90.0f, 0.0f}, 0.5f)  // the shortest way
        .setOwner(*this)                                      // callbacks die with this component
        .onComplete([this] { turned = true; });
    tweens.floatTo(*this, [this] { return opacity; }, [this](float v) { opacity = v; }, 1.0f, 1.0f)
        .setEase(engine::Ease::Linear);
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::World world;  // fixed step of 1/60 s
  auto& sign = world.createObject("Sign").addComponent<Sign>();
  auto& spare = world.createObject("Spare").addComponent<Sign>();
  auto& tweens = world.service<engine::Tweens>();

  // --- Update ----------------------------------------------------------------------------
  world.frames(30);  // half a second: the turn is done, the fade half way
  const float halfWay = sign.opacity;
  world.destroy(spare.object());  // its tweens die at the end of this frame, silently
  world.frames(30);

  // --- Show what happened ----------------------------------------------------------------
  const float yaw = sign.transform().eulerAngles().y;
  std::printf("yaw %.1f, turned %s, opacity %.2f after half a second and %.2f after one; %zu tween(s) left\n",
              yaw, sign.turned ? "yes" : "no", halfWay, sign.opacity, tweens.activeCount());
  if (!sign.turned || std::abs(yaw - 90.0f) > 0.01f) return 1;
  if (std::abs(halfWay - 0.5f) > 0.02f || std::abs(sign.opacity - 1.0f) > 1e-4f) return 1;
  if (tweens.activeCount() != 0) return 1;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  return 0;
}
