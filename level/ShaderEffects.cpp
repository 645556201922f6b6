#include "level/ShaderEffects.h"

#include "shared/Signal.h"
#include "shared/SignalListener.h"
#include "util/ShaderAnimator.h"

namespace shader_effects {
namespace {

ShaderParamFloat param(const char* name, float finalValue) {
  ShaderParamFloat p;
  p.param = name;
  p.finalValue = finalValue;
  return p;
}

// A listener on `event` that starts the animator's transition of `paramName`.
void startOn(engine::SceneObject& holder, engine::AssetStore& assets, const char* event, ShaderAnimator& animator,
             const char* paramName) {
  Signal* signal = assets.find<Signal>(event);
  if (signal == nullptr) return;
  auto& l = holder.addComponent<SignalListener>();
  l.event = engine::Ref<Signal>(signal);
  l.response.add(animator, &ShaderAnimator::StartTransition, paramName);
}

}  // namespace

void addBedGlow(engine::SceneObject& bed, engine::AssetStore& assets) {
  auto& glow = bed.addComponent<ShaderAnimator>();
  // The glow's clock runs for ten minutes, longer than any level is played.
  glow.shaderParams = {param("_GlowTime", 600.0f), param("_GlowEnd", 1.0f)};
  startOn(bed, assets, "gameplayStart", glow, "_GlowTime");
  startOn(bed, assets, "reaperSpawn", glow, "_GlowEnd");
}

}  // namespace shader_effects
