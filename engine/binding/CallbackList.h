#pragma once
// A designer callback list: operations of scene objects or components, named in scene
// data, called one after another when the list is invoked. Each entry names its target,
// the operation and, for operations that take one, either a fixed argument or the payload
// of the event that invoked the list.
//
//   { "target": "Ghost/GhostDisplacement", "method": "OnStop" }
//   { "target": "Pause", "method": "SetActive", "argument": false }
//   { "target": "Main Camera#Fade", "method": "FadeOut(float)", "argument": 0.5 }
//   { "target": "Main Camera#Fade", "method": "FadeOut(Signal)", "argument": "levelCovered" }
//   { "target": "Main Camera#Fade", "method": "FadeIn(float, Signal, callback)",
//     "arguments": [ 0.5, "levelShown", { "entries": [ { "target": "Hint", "method": "SetActive", "argument": true } ] } ] }
//
// An operation with overloads is named with the kinds of its arguments, in order (see
// TypeInfo::findOperation). One argument is written as "argument", several as the list
// "arguments" (which also serves for one). An object argument is written as a name, like
// any reference; a callback as a callback list is written anywhere ({"entries": [...]}),
// which the operation calls when it chooses to, or null for none. Scene data is checked
// as it loads: a target without the operation, a bare name of an overloaded one, a count
// of arguments other than the operation takes, or an argument of another kind than the
// operation takes at its place, is a problem of the load, at the entry's place in the file.
//
// Code binds an operation by its member pointer, so that a misspelt one fails to compile:
//
//   response.add(ghost, &GhostDisplacement::OnStop);
//   response.add(panel, &SceneObject::SetActive, false);
//
// and can add its own callables too (not copied into clones).
#include <array>
#include <functional>
#include <nlohmann/json.hpp>  // an entry keeps its fixed argument as written
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

struct CallbackEntry;

// One argument of an entry, as scene data wrote it.
struct BoundArgument {
  Json value;                           // a fixed value as written
  Ref<EngineObject> object;             // an object argument, resolved from its name as data loads
  bool isCallback = false;              // a callback argument: the entries it calls (none: no callback)
  std::vector<CallbackEntry> callback;
};

struct CallbackEntry {
  Ref<EngineObject> target;
  std::string method;
  // None: the invoking event's payload for an operation that takes one, or nothing.
  std::vector<BoundArgument> arguments;
  bool listed = false;  // written as "arguments" rather than "argument"
};

// Read with the checks above; copied and remapped into clones like its references.
template <>
struct FieldTraits<CallbackEntry> {
  static void remap(CallbackEntry& entry, const RefRemapper& r);
  static bool read(CallbackEntry& out, const Json& v, DataReader& reader, const std::string& where);
  static void write(const CallbackEntry& entry, Json& out);
};

class CallbackList {
public:
  void invoke() const { invoke(Argument{}); }
  void invoke(const Argument& payload) const;

  // The entry is kept under the name scene data would give the operation (with the kind of
  // its argument when it has overloads); an operation the listing leaves out cannot be
  // bound (false, with an error line).
  template <class T, class C, class... A>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<EngineObject, T>
  bool add(T& target, void (C::*operation)(A...), Json argument = nullptr) {
    const MethodInfo* m = findMethod(target.typeInfo(), operation);
    if (m == nullptr) return refuse(target);
    CallbackEntry entry{Ref<EngineObject>(target), entryName(target.typeInfo(), *m), {}, false};
    if (!argument.is_null()) entry.arguments.push_back(BoundArgument{std::move(argument), {}, false, {}});
    entries.push_back(std::move(entry));
    return true;
  }
  void add(std::function<void()> callable) { code_.push_back(std::move(callable)); }
  bool empty() const { return entries.empty() && code_.empty(); }
  std::size_t size() const { return entries.size() + code_.size(); }

  std::vector<CallbackEntry> entries;

  static void describe(TypeBuilder<CallbackList>& t) { t.field("entries", &CallbackList::entries); }

private:
  static std::string entryName(const TypeInfo& type, const MethodInfo& operation);
  // The arguments of one call of `m`: false (with an error line) when one cannot be made.
  static bool argumentsFor(const CallbackEntry& e, const MethodInfo& m, const EngineObject& target,
                           std::array<Argument, MethodInfo::kMaxArguments>& out);
  static bool refuse(const EngineObject& target);

  // The copy an invocation walks, kept between invocations so that a list raised every
  // frame allocates nothing once it has run. Copying a list copies none of it.
  struct Walk {
    std::vector<CallbackEntry> entries;
    bool busy = false;
    Walk() = default;
    Walk(const Walk&) {}
    Walk& operator=(const Walk&) { return *this; }
  };

  std::vector<std::function<void()>> code_;
  mutable Walk walk_;
};

// The argument for an operation of `kind` from a fixed JSON value; false when it does not fit.
bool argumentFromJson(const Json& value, ArgumentKind kind, Argument& out);

}  // namespace engine
