#include "util/MaterialFloatPropertySetter.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void MaterialFloatPropertySetter::SetFloat(float value) {
  if (engine::Renderer* r = renderer.get()) r->material()->setFloat(propertyName, value);
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
  engine::Renderer* r = renderer.get();
  if (r == nullptr) return;
  // The renderer is the tween's target, so a destroyed renderer is never written; the
  // callbacks belong to this component.
  engine::Ref<engine::Renderer> target(r);
  const std::string name = propertyName;
  world()
      .service<engine::Tweens>()
      .floatTo(
          *r, [target, name] { return target->material()->getFloat(name); },
          [target, name](float v) { target->material()->setFloat(name, v); }, toValue, duration)
      .setEase(ease)
      .setOwner(*this)
      .onComplete([this] {
        if (!onComplete.empty()) onComplete.invoke();
      });
}
