#pragma once
// Sets one integer property of a renderer's own material from scene data (a shader's
// switch, a variant's index):
//
//   { "component": "MaterialIntPropertySetter", "propertyName": "_Flash", "renderer": "Cone" }
//   ... { "target": "Buster/MaterialIntPropertySetter", "method": "SetInt", "argument": 1 }
//
// Without a renderer it does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

class MaterialIntPropertySetter final : public engine::Component {
  ENGINE_COMPONENT(MaterialIntPropertySetter, engine::Component)

public:
  std::string propertyName;
  engine::Ref<engine::Renderer> renderer;

  void SetInt(int value);

  static void describe(engine::TypeBuilder<MaterialIntPropertySetter>& t) {
    t.field("propertyName", &MaterialIntPropertySetter::propertyName)
        .field("renderer", &MaterialIntPropertySetter::renderer)
        .method("SetInt", &MaterialIntPropertySetter::SetInt);
  }
};
