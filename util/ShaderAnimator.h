#pragma once
// Drives named float properties of its renderers' materials: a transition started by name
// advances that parameter by the frame time (one unit a second, from wherever it last
// stopped) and writes it into every renderer's own material until it completes. The
// animator sleeps (disabled) while nothing runs and wakes when a transition starts.
//
// In scene data, on the object whose renderers glow (or with `meshes` named):
//
//   { "component": "ShaderAnimator",
//     "shaderParams": [ { "param": "_Glow", "initialValue": 0, "finalValue": 1 } ] }
//   ... { "target": "Bed/ShaderAnimator", "method": "StartTransition", "argument": "_Glow" }
//
// `paramsEnabled` and `paramDisabled` hold positions in `shaderParams`, so that both lists
// name the same parameter objects: a running parameter is also still startable, and
// starting it again makes it advance twice a frame. With `meshes` empty at the first frame
// the own object's renderers are taken, then those of it and its active descendants (the
// own ones thus twice).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "util/ShaderParamFloat.h"

class ShaderAnimator final : public engine::Component {
  ENGINE_COMPONENT(ShaderAnimator, engine::Component)

public:
  std::vector<ShaderParamFloat> shaderParams;
  std::vector<engine::Ref<engine::Renderer>> meshes;
  std::vector<int> paramsEnabled;  // running, by position in shaderParams
  std::vector<int> paramDisabled;  // startable, by position in shaderParams

  void StartTransition(std::string paramName);
  void AddRenderer(engine::Ref<engine::Renderer> renderer);

  void onFirstFrame() override;
  void onFrame() override;

  static void describe(engine::TypeBuilder<ShaderAnimator>& t) {
    t.field("shaderParams", &ShaderAnimator::shaderParams)
        .field("meshes", &ShaderAnimator::meshes)
        .field("paramsEnabled", &ShaderAnimator::paramsEnabled)
        .field("paramDisabled", &ShaderAnimator::paramDisabled)
        .method("StartTransition", &ShaderAnimator::StartTransition)
        .method("AddRenderer", &ShaderAnimator::AddRenderer);
  }

private:
  ShaderParamFloat* at(int index);
};
