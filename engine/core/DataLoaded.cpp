#include "engine/core/DataLoaded.h"

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SubtreeWalk.h"

namespace engine {

void announceDataLoaded(SceneObject& root) {
  // A callback may add components or objects: walk by ids, and take components by index.
  for (ObjectId id : subtreeIds(root.transform())) {
    auto* o = EngineObject::find<SceneObject>(id);
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component& c = *o->components()[i];
      if ((c.typeInfo().callbacks & kCallsDataLoaded) == 0 || c.isDestroyRequested()) continue;
      runGuarded(&c, [&c] { c.onDataLoaded(); });
    }
  }
}

}  // namespace engine
