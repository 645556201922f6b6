/*
 * Reads, writes and runs lists of named operations on engine objects. Loading goes through
 * FieldTraits<CallbackEntry>::read, which looks the operation up on the target and has
 * readArgument check each argument, going back into read for the entries of a callback argument.
 * An entry keeps the operation's name and the JSON values, not a resolved method, so invoke
 * repeats the lookup at each call and argumentsFor converts the values then. Load problems go to
 * the reader; a stale target or argument met during a call is logged and skips only that entry.
 */
#include "engine/binding/CallbackList.h"

#include "engine/core/MissingReference.h"
#include "engine/log/Log.h"

namespace engine {

// Converts strictly by kind and leaves `out` untouched on failure. A Float takes any JSON number,
// so 2 fits, but an Int refuses 2.0 because it is not stored as an integer.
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
    case ArgumentKind::Object: return false;  // object arguments come from payloads or names
    case ArgumentKind::Callback: return false;  // callbacks come from callback lists
  }
  return false;
}

// Recurses through callback arguments, so that references at any depth of nesting are remapped
// along with the entry's own target.
void FieldTraits<CallbackEntry>::remap(CallbackEntry& entry, const RefRemapper& r) {
  FieldTraits<Ref<EngineObject>>::remap(entry.target, r);
  for (BoundArgument& a : entry.arguments) {
    FieldTraits<Ref<EngineObject>>::remap(a.object, r);
    for (CallbackEntry& inner : a.callback) remap(inner, r);
  }
}

namespace {

std::string countOf(std::size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// Reads the argument at `index` of `m`, checked against the kind the operation takes there.
bool readArgument(const MethodInfo& m, std::size_t index, const Json& v, DataReader& reader, const std::string& at,
                  BoundArgument& out) {
  const ArgumentKind kind = m.kinds[index];
  // Stored before any check and for every kind: writeArgument falls back on it when an object
  // argument no longer resolves, and argumentsFor converts fixed values from it.
  out.value = v;
  // The position is named only when there are several arguments: index 1 of a two-argument
  // operation gives " as argument 2".
  const std::string place = m.arity == 1 ? "" : " as argument " + std::to_string(index + 1);
  if (kind == ArgumentKind::Object) {
    EngineObject* found = reader.resolve(v, m.objectTypes[index], at);
    if (found == nullptr) return false;
    out.object = Ref<EngineObject>(found);
    return true;
  }
  if (kind == ArgumentKind::Callback) {
    out.isCallback = true;
    if (v.is_null()) return true;  // no callback: the operation goes without
    // The object must hold "entries" and nothing else; an extra key makes it a problem instead of
    // being ignored.
    const Json* list = v.is_object() && v.size() == 1 && v.contains("entries") ? &v["entries"] : nullptr;
    if (list == nullptr || !list->is_array()) {
      reader.problem(at, m.signature() + " takes a callback" + place +
                             R"( (a callback list, {"entries": [...]}), found )" + detail::jsonTypeName(v));
      return false;
    }
    // The read stands to the left of `&& ok` in the loop, so the remaining entries are still read
    // after one fails and a single load reports all their problems.
    bool ok = true;
    out.callback.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
      ok = FieldTraits<CallbackEntry>::read(out.callback[i], (*list)[i], reader, at + "/entries/" + std::to_string(i)) && ok;
    return ok;
  }
  // `fixed` is thrown away: this only tests that the value converts. The JSON kept in out.value is
  // converted anew for each call.
  if (Argument fixed; !argumentFromJson(v, kind, fixed)) {
    reader.problem(at, m.signature() + " takes " + argumentKindName(kind, nullptr) + place + ", found " +
                           detail::jsonTypeName(v));
    return false;
  }
  return true;
}

Json writeArgument(const BoundArgument& a) {
  if (const EngineObject* object = a.object.get()) return object->name();
  if (!a.isCallback) return a.value;
  if (a.callback.empty()) return nullptr;
  Json entries = Json::array();
  for (const CallbackEntry& inner : a.callback) FieldTraits<CallbackEntry>::write(inner, entries.emplace_back());
  return Json{{"entries", std::move(entries)}};
}

}  // namespace

// Fills a local entry and moves it to `out` only on success, so a failed read leaves `out` as it
// was.
bool FieldTraits<CallbackEntry>::read(CallbackEntry& out, const Json& v, DataReader& reader, const std::string& where) {
  if (!v.is_object()) {
    reader.problem(where, "expected a callback entry, found " + detail::jsonTypeName(v));
    return false;
  }
  bool ok = true;
  // An unknown key fails the entry but does not stop here, so problems with the target or method
  // are reported in the same load.
  for (const auto& [key, value] : v.items())
    if (key != "target" && key != "method" && key != "argument" && key != "arguments") {
      reader.problem(where + "/" + key, "unknown entry of a callback (expected target, method, argument, arguments)");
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
  const auto one = v.find("argument");
  const auto several = v.find("arguments");
  if (one != v.end() && several != v.end()) {
    reader.problem(where + "/arguments", "give either argument or arguments, not both");
    return false;
  }
  EngineObject* target = entry.target.get();
  // Without a target there is no type to look the operation up in, so the checks below cannot run.
  // An earlier problem still makes the read fail.
  if (!ok || target == nullptr) {
    if (ok) {  // no target: skipped at each call, as scene data allows; the arguments are kept as written
      if (one != v.end()) entry.arguments.push_back(BoundArgument{*one, {}, false, {}});
      if (several != v.end() && several->is_array())
        for (const Json& a : *several) entry.arguments.push_back(BoundArgument{a, {}, false, {}});
      entry.listed = several != v.end();
      out = std::move(entry);
    }
    return ok;
  }
  std::string why;
  const MethodInfo* m = target->typeInfo().findOperation(entry.method, &why);
  if (m == nullptr) {
    reader.problem(where + "/method", why);
    return false;
  }
  if (one != v.end()) {
    const std::string at = where + "/argument";
    if (m->arity != 1) {
      reader.problem(at, m->signature() + (m->arity == 0 ? " takes no argument"
                                                         : " takes " + countOf(m->arity) + ": write them as arguments"));
      return false;
    }
    entry.arguments.resize(1);
    if (!readArgument(*m, 0, *one, reader, at, entry.arguments[0])) return false;
  } else if (several != v.end()) {
    const std::string at = where + "/arguments";
    // Remembered so that write gives back the same form: [0.5] under "arguments" stays a list
    // instead of turning into a single "argument".
    entry.listed = true;
    if (!several->is_array()) {
      reader.problem(at, "expected a list of arguments, found " + detail::jsonTypeName(*several));
      return false;
    }
    if (several->size() != m->arity) {
      reader.problem(at, m->signature() + " takes " + countOf(m->arity) + ", found " + std::to_string(several->size()));
      return false;
    }
    entry.arguments.resize(m->arity);
    for (std::size_t i = 0; i < m->arity; ++i)
      ok = readArgument(*m, i, (*several)[i], reader, at + "/" + std::to_string(i), entry.arguments[i]) && ok;
    if (!ok) return false;
  } else if (m->arity > 1) {
    reader.problem(where + "/arguments", m->signature() + " takes " + countOf(m->arity) + ": give them as arguments");
    return false;
  }
  // An entry without arguments gets here when the operation takes none or one; in the latter case
  // invoke passes the event's payload.
  out = std::move(entry);
  return true;
}

void FieldTraits<CallbackEntry>::write(const CallbackEntry& entry, Json& out) {
  Json o = Json::object();
  FieldTraits<Ref<EngineObject>>::write(entry.target, o["target"]);
  o["method"] = entry.method;
  if (entry.arguments.size() == 1 && !entry.listed) {
    o["argument"] = writeArgument(entry.arguments[0]);
  } else if (!entry.arguments.empty()) {
    Json list = Json::array();
    for (const BoundArgument& a : entry.arguments) list.push_back(writeArgument(a));
    o["arguments"] = std::move(list);
  }
  out = std::move(o);
}

bool CallbackList::argumentsFor(const CallbackEntry& e, const MethodInfo& m, const EngineObject& target,
                                std::array<Argument, MethodInfo::kMaxArguments>& out) {
  for (std::size_t i = 0; i < m.arity && i < e.arguments.size(); ++i) {
    const BoundArgument& a = e.arguments[i];
    // An object argument with no reference assigned falls through to argumentFromJson, which
    // refuses that kind, so the call is skipped with an error.
    if (m.kinds[i] == ArgumentKind::Object && a.object.isAssigned()) {
      if (a.object.get() == nullptr) {
        Log::error("callback '" + e.method + "' skipped: its argument was destroyed", &target);
        return false;
      }
      out[i] = a.object.id();
    } else if (m.kinds[i] == ArgumentKind::Callback && a.isCallback) {
      if (a.callback.empty()) {
        // An empty function stands for "no callback", so the operation can test it before calling.
        out[i] = std::function<void()>{};
        continue;
      }
      // The function owns a copy of the entries, so the operation may keep it and call it after
      // this list has changed. The inner list is invoked without a payload.
      CallbackList inner;
      inner.entries = a.callback;
      out[i] = std::function<void()>([inner = std::move(inner)] { inner.invoke(); });
    } else if (!argumentFromJson(a.value, m.kinds[i], out[i])) {
      Log::error("callback '" + e.method + "' skipped: its argument does not fit the operation", &target);
      return false;
    }
  }
  return true;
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
  // Must be read before the flag is set below, or the outermost walk would take itself for a
  // nested one.
  const bool outer = !walk_.busy;
  std::vector<CallbackEntry>& snapshot = outer ? walk_.entries : nested;
  snapshot = entries;
  struct Busy {
    bool& flag;
    bool outer;
    ~Busy() {
      // Only the outermost walk clears the flag. If a nested one did, a further invoke from the
      // same outer walk would overwrite the snapshot still being looped over.
      if (outer) flag = false;
    }
  } busy{walk_.busy, outer};
  walk_.busy = true;
  for (const CallbackEntry& e : snapshot) {
    EngineObject* target = e.target.get();
    if (target == nullptr) {
      // A target that was never assigned is passed over silently; only one that was assigned and
      // has since gone is logged.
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
    if (e.arguments.empty()) {
      runGuarded(target, [&] { m->invoke(target, payload); });
      continue;
    }
    std::array<Argument, MethodInfo::kMaxArguments> arguments;
    if (!argumentsFor(e, *m, *target, arguments)) continue;
    // The span stops at the operation's arity, since the array always has kMaxArguments slots.
    runGuarded(target, [&] { m->invoke(target, std::span<const Argument>(arguments.data(), m->arity)); });
  }
  // Code callables run after all the entries, from a copy: one that adds another could otherwise
  // reallocate the vector during the loop. The added one first runs at the next invoke.
  const auto code = code_;
  for (const auto& callable : code)
    if (callable) callable();
}

}  // namespace engine
