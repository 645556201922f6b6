#pragma once
// Sets one float property of a renderer's own material, at once or through a tween, from
// scene data:
//
//   { "component": "MaterialFloatPropertySetter", "propertyName": "_Dissolve", "duration": 1.2,
//     "ease": 2, "renderer": "Reaper/Body",
//     "onComplete": { "entries": [ { "target": "Reaper", "method": "SetActive", "argument": false } ] } }
//   ... { "target": "Reaper/MaterialFloatPropertySetter", "method": "SetFloatTween", "argument": 1 }
//
// Without a renderer both do nothing. The tween starts from the property's value when it
// first advances and dies with the renderer.
#include <string>

#include "engine/binding/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"

class MaterialFloatPropertySetter final : public engine::Component {
  ENGINE_COMPONENT(MaterialFloatPropertySetter, engine::Component)

public:
  std::string propertyName;
  float duration = 1.0f;  // seconds
  engine::Ease ease = engine::Ease::Linear;
  engine::Ref<engine::Renderer> renderer;
  engine::CallbackList onComplete;

  void SetFloat(float value);
  void SetFloatTween(float toValue);

  static void describe(engine::TypeBuilder<MaterialFloatPropertySetter>& t) {
    t.field("propertyName", &MaterialFloatPropertySetter::propertyName)
        .field("duration", &MaterialFloatPropertySetter::duration)
        .field("ease", &MaterialFloatPropertySetter::ease)
        .field("renderer", &MaterialFloatPropertySetter::renderer)
        .field("onComplete", &MaterialFloatPropertySetter::onComplete)
        .method("SetFloat", &MaterialFloatPropertySetter::SetFloat)
        .method("SetFloatTween", &MaterialFloatPropertySetter::SetFloatTween);
  }
};
