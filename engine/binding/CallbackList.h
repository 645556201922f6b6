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
//
// An operation with overloads is named with the kind of its argument (see
// TypeInfo::findOperation); an object argument is written as a name, like any reference.
// Scene data is checked as it loads: a target without the operation, a bare name of an
// overloaded one, or an argument of another kind than the operation takes is a problem of
// the load, at the entry's place in the file.
//
// Code can add its own callables too (not copied into clones).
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
  Ref<EngineObject> objectArgument;  // an object argument, resolved from its name as data loads
};

// Read with the checks above; copied and remapped into clones like its references.
template <>
struct FieldTraits<CallbackEntry> {
  static void remap(CallbackEntry& entry, const RefRemapper& r);
  static bool read(CallbackEntry& out, const Json& v, DataReader& reader, const std::string& where);
  static Json write(const CallbackEntry& entry);
};

class CallbackList {
public:
  void invoke() const { invoke(Argument{}); }
  void invoke(const Argument& payload) const;

  void add(Ref<EngineObject> target, std::string method, Json argument = nullptr);
  void add(std::function<void()> callable) { code_.push_back(std::move(callable)); }
  bool empty() const { return entries.empty() && code_.empty(); }
  std::size_t size() const { return entries.size() + code_.size(); }

  std::vector<CallbackEntry> entries;

  static void describe(TypeBuilder<CallbackList>& t) { t.field("entries", &CallbackList::entries); }

private:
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
