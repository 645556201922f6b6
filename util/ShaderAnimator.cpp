/*
 * Keeps two lists of positions in shaderParams. onFirstFrame marks every parameter startable and
 * gathers renderers, StartTransition puts a position on the running list and wakes the component,
 * and onFrame steps each running parameter, writes its value into the materials and takes it off
 * the list once complete.
 */
#include "util/ShaderAnimator.h"

#include <algorithm>

#include "engine/core/World.h"

// The pointer goes straight into the vector, so it must not be kept across a change to
// shaderParams.
ShaderParamFloat* ShaderAnimator::at(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shaderParams.size()) return nullptr;
  return &shaderParams[static_cast<std::size_t>(index)];
}

void ShaderAnimator::onFirstFrame() {
  paramDisabled.clear();
  for (std::size_t i = 0; i < shaderParams.size(); ++i) paramDisabled.push_back(static_cast<int>(i));
  if (!meshes.empty()) return;
  for (engine::Renderer* r : object().getComponents<engine::Renderer>()) meshes.emplace_back(r);
  for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>()) meshes.emplace_back(r);
}

void ShaderAnimator::onFrame() {
  // The component stays enabled in the frame that finishes the last transition; the next frame
  // finds the list empty and disables it.
  if (paramsEnabled.empty()) {
    setEnabled(false);
    return;
  }
  const float step = world().time().deltaTime();
  // Backwards, so that erasing the entry at i shifts only entries already visited.
  for (std::size_t i = paramsEnabled.size(); i-- > 0;) {
    const int index = paramsEnabled[i];
    ShaderParamFloat* p = at(index);
    if (p == nullptr) {  // the list was shortened under it: nothing left to drive
      paramsEnabled.erase(paramsEnabled.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    p->Update(step);
    for (std::size_t m = meshes.size(); m-- > 0;)
      if (engine::Renderer* r = meshes[m].get()) r->material()->setFloat(p->param, p->CurrentValue());
    if (p->IsCompleted()) {
      paramsEnabled.erase(std::find(paramsEnabled.begin(), paramsEnabled.end(), index));
      paramDisabled.push_back(index);
    }
  }
}

// The first entry with this name wins; an unknown name changes nothing.
void ShaderAnimator::StartTransition(std::string paramName) {
  for (const int index : paramDisabled) {
    const ShaderParamFloat* p = at(index);
    if (p != nullptr && p->param == paramName) {
      paramsEnabled.push_back(index);
      setEnabled(true);
      return;
    }
  }
}

void ShaderAnimator::AddRenderer(engine::Ref<engine::Renderer> renderer) { meshes.push_back(renderer); }
