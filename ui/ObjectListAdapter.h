#pragma once
// Lets scene data add a scene object to a shared object list, or take it out:
//
//   { "target": "Spawner#ObjectListAdapter", "method": "Add", "argument": "Spawner/Coin" }
//
// Without a list both do nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "shared/ObjectList.h"

class ObjectListAdapter final : public engine::Component {
  ENGINE_COMPONENT(ObjectListAdapter, engine::Component)

public:
  void Add(engine::Ref<engine::SceneObject> value) {
    if (ObjectList* list = objectList.get()) list->add(value);
  }
  void Remove(engine::Ref<engine::SceneObject> value) {
    if (ObjectList* list = objectList.get()) list->remove(value);
  }

  static void describe(engine::TypeBuilder<ObjectListAdapter>& t) {
    t.field("objectList", &ObjectListAdapter::objectList)
        .method("Add", &ObjectListAdapter::Add)
        .method("Remove", &ObjectListAdapter::Remove);
  }

private:
  engine::Ref<ObjectList> objectList;
};
