/*
 * Copies state behaviours and converts them to and from JSON through their type's field listing,
 * without knowing the concrete class. Both instantiate() and read() make a blank object with the
 * type's create function and then fill its listed fields. An empty prototype is written as null
 * and read back as empty.
 */
#include "engine/animation/BehaviourPrototype.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeInfo.h"
#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<StateBehaviour> BehaviourPrototype::instantiate() const {
  if (!behaviour_) return nullptr;
  const TypeInfo& type = behaviour_->typeInfo();
  if (!type.create) {
    Log::error("cannot copy the state behaviour " + type.name + ": it cannot be made on its own", behaviour_.get());
    return nullptr;
  }
  std::unique_ptr<EngineObject> made = type.create();
  auto* copy = dynamic_cast<StateBehaviour*>(made.get());
  if (copy == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded; before that, made still deletes the object
  // on an early return.
  made.release();
  std::unique_ptr<StateBehaviour> owned(copy);
  type.forEachField([&](const FieldInfo& f) { f.copy(behaviour_.get(), copy); });
  owned->setName(behaviour_->name());
  return owned;
}

// Changes the held behaviour in place, field by field, without making a new instance.
void FieldTraits<BehaviourPrototype>::remap(BehaviourPrototype& value, const RefRemapper& remapper) {
  StateBehaviour* b = value.get();
  if (b == nullptr) return;
  b->typeInfo().forEachField([&](const FieldInfo& f) { f.remap(b, remapper); });
}

bool FieldTraits<BehaviourPrototype>::read(BehaviourPrototype& out, const Json& v, DataReader& reader,
                                           const std::string& where) {
  if (v.is_null()) {
    out = BehaviourPrototype();
    return true;
  }
  if (!v.is_object()) {
    reader.problem(where, "expected an object naming a state behaviour type, found " + detail::jsonTypeName(v));
    return false;
  }
  auto typeName = v.find("type");
  if (typeName == v.end() || !typeName->is_string()) {
    reader.problem(where, "a state behaviour needs its \"type\"");
    return false;
  }
  const TypeInfo* type = TypeRegistry::find(typeName->get<std::string>());
  if (type == nullptr || !type->isA(typeOf<StateBehaviour>()) || !type->create) {
    reader.problem(where + "/type", "'" + typeName->get<std::string>() + "' is not a known state behaviour type");
    return false;
  }
  std::unique_ptr<EngineObject> made = type->create();
  auto* behaviour = dynamic_cast<StateBehaviour*>(made.get());
  if (behaviour == nullptr) {
    reader.problem(where + "/type", "'" + type->name + "' is not a state behaviour");
    return false;
  }
  made.release();
  std::unique_ptr<StateBehaviour> owned(behaviour);
  bool ok = true;
  // Fields absent from the data keep the defaults of a new instance. f.read() stands before && ok
  // so that later fields are still read, and their problems reported, after one has failed.
  type->forEachField([&](const FieldInfo& f) {
    auto it = v.find(f.name);
    if (it != v.end()) ok = f.read(behaviour, *it, reader, where + "/" + f.name) && ok;
  });
  // out is replaced only when every field was read, so failed data leaves the previous prototype
  // as it was.
  if (ok) out = BehaviourPrototype(std::move(owned));
  return ok;
}

void FieldTraits<BehaviourPrototype>::write(const BehaviourPrototype& value, Json& out) {
  const StateBehaviour* b = value.get();
  if (b == nullptr) {
    out = nullptr;
    return;
  }
  Json o = Json::object();
  o["type"] = b->typeInfo().name;
  b->typeInfo().forEachField([&](const FieldInfo& f) { o[f.name] = f.write(b); });
  out = std::move(o);
}

}  // namespace engine
