#include "engine/binding/CallbackList.h"

#include "engine/core/MissingReference.h"
#include "engine/log/Log.h"

namespace engine {

bool argumentFromJson(const Json& v, ArgumentKind kind, Argument& out) {
  switch (kind) {
    case ArgumentKind::None: out = std::monostate{}; return true;
    case ArgumentKind::Bool:
      if (!v.is_boolean()) return false;
      out = v.get<bool>();
      return true;
    case ArgumentKind::Int:
      if (!v.is_number_integer()) return false;
      out = v.get<int>();
      return true;
    case ArgumentKind::Float:
      if (!v.is_number()) return false;
      out = v.get<float>();
      return true;
    case ArgumentKind::String:
      if (!v.is_string()) return false;
      out = v.get<std::string>();
      return true;
    case ArgumentKind::Vector2:
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
      out = Vec2(v[0].get<float>(), v[1].get<float>());
      return true;
    case ArgumentKind::Vector3:
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return false;
      out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
      return true;
    case ArgumentKind::Object: return false;  // object arguments come from payloads
  }
  return false;
}

void FieldTraits<CallbackEntry>::remap(CallbackEntry& entry, const RefRemapper& r) {
  FieldTraits<Ref<EngineObject>>::remap(entry.target, r);
  FieldTraits<Ref<EngineObject>>::remap(entry.objectArgument, r);
}

bool FieldTraits<CallbackEntry>::read(CallbackEntry& out, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_object()) {
    reader.problem(where, "expected a callback entry, found " + detail::jsonTypeName(v));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : v.items())
    if (key != "target" && key != "method" && key != "argument") {
      reader.problem(where + "/" + key, "unknown entry of a callback (expected target, method, argument)");
      ok = false;
    }
  CallbackEntry entry;
  if (auto it = v.find("target"); it != v.end())
    ok = FieldTraits<Ref<EngineObject>>::read(entry.target, *it, reader, where + "/target") && ok;
  auto method = v.find("method");
  if (method == v.end()) {
    reader.problem(where + "/method", "missing the operation's name");
    return false;
  }
  if (!FieldTraits<std::string>::read(entry.method, *method, reader, where + "/method")) return false;
  if (auto it = v.find("argument"); it != v.end()) entry.argument = *it;
  EngineObject* target = entry.target.get();
  if (!ok || target == nullptr) {
    if (ok) out = std::move(entry);  // no target: skipped at each call, as scene data allows
    return ok;
  }
  std::string why;
  const MethodInfo* m = target->typeInfo().findOperation(entry.method, &why);
  if (m == nullptr) {
    reader.problem(where + "/method", why);
    return false;
  }
  if (!entry.argument.is_null()) {
    const std::string at = where + "/argument";
    if (m->argument == ArgumentKind::None) {
      reader.problem(at, m->signature() + " takes no argument");
      return false;
    }
    if (m->argument == ArgumentKind::Object) {
      EngineObject* found = reader.resolve(entry.argument, m->objectArgumentType, at);
      if (found == nullptr) return false;
      entry.objectArgument = Ref<EngineObject>(found);
    } else if (Argument fixed; !argumentFromJson(entry.argument, m->argument, fixed)) {
      reader.problem(at, m->signature() + " takes " + argumentKindName(m->argument, nullptr) + ", found " +
                             detail::jsonTypeName(entry.argument));
      return false;
    }
  }
  out = std::move(entry);
  return true;
}

void FieldTraits<CallbackEntry>::write(const CallbackEntry& entry, Json& out) {
  Json o = Json::object();
  FieldTraits<Ref<EngineObject>>::write(entry.target, o["target"]);
  o["method"] = entry.method;
  if (const EngineObject* object = entry.objectArgument.get()) o["argument"] = object->name();
  else if (!entry.argument.is_null()) o["argument"] = entry.argument;
  out = std::move(o);
}

std::string CallbackList::entryName(const TypeInfo& type, const MethodInfo& operation) {
  // A bare name stands only for an operation without overloads (TypeInfo::findOperation).
  return type.findOperation(operation.name) == &operation ? operation.name : operation.signature();
}

bool CallbackList::refuse(const EngineObject& target) {
  Log::error("callback not bound: the operation is not in the listing of " + target.typeInfo().name, &target);
  return false;
}

void CallbackList::invoke(const Argument& payload) const {
  // A callback may change this list (a clone, a re-binding): walk a copy. The copy of the
  // last walk lends its storage; a list invoked again from one of its own callbacks walks a
  // copy of its own.
  std::vector<CallbackEntry> nested;
  const bool outer = !walk_.busy;
  std::vector<CallbackEntry>& snapshot = outer ? walk_.entries : nested;
  snapshot = entries;
  struct Busy {
    bool& flag;
    bool outer;
    ~Busy() {
      if (outer) flag = false;
    }
  } busy{walk_.busy, outer};
  walk_.busy = true;
  for (const CallbackEntry& e : snapshot) {
    EngineObject* target = e.target.get();
    if (target == nullptr) {
      if (e.target.isAssigned())
        Log::error("callback '" + e.method + "' skipped: its target was destroyed");
      continue;
    }
    // Targets are called whatever their state (switching an inactive panel on is a common
    // use); whether the list runs at all is up to its owner.
    std::string why;
    const MethodInfo* m = target->typeInfo().findOperation(e.method, &why);
    if (m == nullptr) {
      Log::error("callback skipped: " + why, target);
      continue;
    }
    Argument argument = payload;
    if (m->argument == ArgumentKind::Object && e.objectArgument.isAssigned()) {
      if (e.objectArgument.get() == nullptr) {
        Log::error("callback '" + e.method + "' skipped: its argument was destroyed", target);
        continue;
      }
      argument = e.objectArgument.id();
    } else if (!e.argument.is_null() && !argumentFromJson(e.argument, m->argument, argument)) {
      Log::error("callback '" + e.method + "' skipped: its argument does not fit the operation", target);
      continue;
    }
    runGuarded(target, [&] { m->invoke(target, argument); });
  }
  const auto code = code_;
  for (const auto& callable : code)
    if (callable) callable();
}

}  // namespace engine
