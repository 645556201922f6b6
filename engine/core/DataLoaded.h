#pragma once
// The moment right after scene data or a clone has filled a hierarchy's fields: every
// component below `root` whose type overrides onDataLoaded is called once, in walk order,
// before any of them is created. The loader and the cloner call it; nothing else should,
// so that it comes once per load and once per clone, and never on enabling again.
namespace engine {

class SceneObject;

void announceDataLoaded(SceneObject& root);

}  // namespace engine
