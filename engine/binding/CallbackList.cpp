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
    const MethodInfo* m = target->typeInfo().findMethod(e.method);
    if (m == nullptr) {
      Log::error("callback skipped: " + target->typeInfo().name + " has no operation '" + e.method + "'", target);
      continue;
    }
    Argument argument = payload;
    if (!e.argument.is_null() && !argumentFromJson(e.argument, m->argument, argument)) {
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
