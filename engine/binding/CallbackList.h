#pragma once
// A designer callback list: operations of scene objects or components, named in scene
// data, called one after another when the list is invoked. Each entry names its target,
// the operation and, for operations that take one, either a fixed argument or the payload
// of the event that invoked the list.
//
//   { "target": "Ghost/GhostDisplacement", "method": "OnStop" }
//   { "target": "Pause", "method": "SetActive", "argument": false }
//
// Code binds an operation by its member pointer, so that a misspelt one fails to compile:
//
//   response.add(ghost, &GhostDisplacement::OnStop);
//   response.add(panel, &SceneObject::SetActive, false);
//
// and can add its own callables too (not copied into clones).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

struct CallbackEntry {
  Ref<EngineObject> target;
  std::string method;
  Json argument;  // null: the invoking event's payload, or none

  static void describe(TypeBuilder<CallbackEntry>& t) {
    t.field("target", &CallbackEntry::target).field("method", &CallbackEntry::method).field("argument", &CallbackEntry::argument);
  }
};

class CallbackList {
public:
  void invoke() const { invoke(Argument{}); }
  void invoke(const Argument& payload) const;

  // The entry is kept under the name the target's listing gives the operation; an
  // operation the listing leaves out cannot be bound (false, with an error line).
  template <class T, class C, class... A>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<EngineObject, T>
  bool add(T& target, void (C::*operation)(A...), Json argument = nullptr) {
    const MethodInfo* m = findMethod(target.typeInfo(), operation);
    if (m == nullptr) return refuse(target);
    entries.push_back(CallbackEntry{Ref<EngineObject>(target), m->name, std::move(argument)});
    return true;
  }
  void add(std::function<void()> callable) { code_.push_back(std::move(callable)); }
  bool empty() const { return entries.empty() && code_.empty(); }
  std::size_t size() const { return entries.size() + code_.size(); }

  std::vector<CallbackEntry> entries;

  static void describe(TypeBuilder<CallbackList>& t) { t.field("entries", &CallbackList::entries); }

private:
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
