#include "level/ShaderEffects.h"

#include "shared/Signal.h"
#include "shared/SignalListener.h"
#include "util/MaterialFloatPropertySetter.h"
#include "util/ShaderAnimator.h"

namespace shader_effects {
namespace {

ShaderParamFloat param(const char* name, float finalValue) {
  ShaderParamFloat p;
  p.param = name;
  p.finalValue = finalValue;
  return p;
}

// One listener per event and target: the response calls `method` with `argument`.
SignalListener* listener(engine::SceneObject& holder, engine::AssetStore& assets, const char* event) {
  Signal* signal = assets.find<Signal>(event);
  if (signal == nullptr) return nullptr;
  auto& l = holder.addComponent<SignalListener>();
  l.event = engine::Ref<Signal>(signal);
  return &l;
}

}  // namespace

void addBedGlow(engine::SceneObject& bed, engine::AssetStore& assets) {
  auto& glow = bed.addComponent<ShaderAnimator>();
  // The glow's clock runs for ten minutes, longer than any level is played.
  glow.shaderParams = {param("_GlowTime", 600.0f), param("_GlowEnd", 1.0f)};
  if (SignalListener* start = listener(bed, assets, "gameplayStart"))
    start->response.add(engine::Ref<engine::EngineObject>(glow), "StartTransition", "_GlowTime");
  if (SignalListener* arrived = listener(bed, assets, "reaperSpawn"))
    arrived->response.add(engine::Ref<engine::EngineObject>(glow), "StartTransition", "_GlowEnd");
}

void addConeFlash(engine::SceneObject& buster, engine::AssetStore& assets) {
  auto& flash = buster.addComponent<MaterialFloatPropertySetter>();
  flash.propertyName = "_Flash";
  flash.duration = kConeFlashSeconds;
  flash.ease = engine::Ease::OutQuad;
  if (SignalListener* spotted = listener(buster, assets, "ghostFounded")) {
    spotted->response.add(engine::Ref<engine::EngineObject>(flash), "SetFloat", 1.0f);
    spotted->response.add(engine::Ref<engine::EngineObject>(flash), "SetFloatTween", 0.0f);
  }
}

void addReaperDissolve(engine::SceneObject& reaper, engine::AssetStore& assets) {
  auto& dissolve = reaper.addComponent<ShaderAnimator>();
  dissolve.shaderParams = {param("_Dissolve", 1.0f)};
  if (SignalListener* death = listener(reaper, assets, "reaperDeath"))
    death->response.add(engine::Ref<engine::EngineObject>(dissolve), "StartTransition", "_Dissolve");
}

}  // namespace shader_effects
