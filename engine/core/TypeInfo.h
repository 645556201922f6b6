#pragma once
// The member listing of a type: its name, its base, its fields and its bindable
// operations. One listing serves cloning (copy every field, remap references), designer
// data (read and write fields by name, bind events to operations by name) and copying one
// component's state into another.
//
// A type lists its own members only, in a static describe function:
//
//   class GhostBuster : public engine::Component {
//     ENGINE_COMPONENT(GhostBuster, engine::Component)
//   public:
//     float speed = 2.5f;
//     void BustersWin();
//     static void describe(engine::TypeBuilder<GhostBuster>& t) {
//       t.field("speed", &GhostBuster::speed).method("BustersWin", &GhostBuster::BustersWin);
//     }
//   };
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class EngineObject;

// An argument that a designer binding passes to an operation. A callback is a list of
// operations that scene data wrote for the operation to call later (CallbackList.h).
using Argument = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, ObjectId, std::function<void()>>;

enum class ArgumentKind { None, Bool, Int, Float, String, Vector2, Vector3, Object, Callback };

// What a field's kind does with a value of it (see FieldTraits.h): one table per kind,
// shared by every field of that kind in every type.
struct FieldOps {
  void (*copy)(const void* from, void* to);
  void (*remap)(void* value, const RefRemapper&);
  bool (*read)(void* value, const Json&, DataReader&, const std::string& where);
  void (*write)(const void* value, Json& out);
  // References only, null for other kinds: the type a reference refers to, and its target's
  // id (read and set), so that wiring by name can fill in a reference of any kind.
  const TypeInfo& (*refTarget)();
  ObjectId (*refId)(const void* value);
  void (*setRefId)(void* value, ObjectId id);
};

// A listed field. Plain function pointers and the field's place rather than closures, so
// that listing a field makes no object code of its own.
struct FieldInfo {
  std::string name;
  const FieldOps* ops = nullptr;
  // Where the field lies inside an owner of the listing type, in bytes (TypeBuilder finds it).
  std::ptrdiff_t offset = 0;

  const void* address(const void* owner) const { return static_cast<const unsigned char*>(owner) + offset; }
  void* address(void* owner) const { return static_cast<unsigned char*>(owner) + offset; }
  void copy(const void* from, void* to) const { ops->copy(address(from), address(to)); }
  void remap(void* owner, const RefRemapper& r) const { ops->remap(address(owner), r); }
  bool read(void* owner, const Json& v, DataReader& reader, const std::string& where) const {
    return ops->read(address(owner), v, reader, where);
  }
  Json write(const void* owner) const;  // in TypeInfo.cpp, which has the whole JSON library
  void write(const void* owner, Json& out) const { ops->write(address(owner), out); }
  // The type this field refers to when it is a reference, else null.
  const TypeInfo* refersTo() const { return ops->refTarget != nullptr ? &ops->refTarget() : nullptr; }
};

struct MethodInfo {
  static constexpr std::size_t kMaxArguments = 3;

  std::string name;
  // The kinds of its arguments in order; the first `arity` count.
  std::size_t arity = 0;
  std::array<ArgumentKind, kMaxArguments> kinds{};
  std::array<const TypeInfo*, kMaxArguments> objectTypes{};  // for ArgumentKind::Object
  // Calls the member function kept in `method` (TypeBuilder makes both); arguments beyond
  // those given are the kind's empty value (no object, no callback, 0).
  void (*call)(const MethodInfo& self, void* target, std::span<const Argument> arguments) = nullptr;
  unsigned char method[2 * sizeof(std::max_align_t)] = {};
  // The type of the member pointer kept in `method`, so that code can find an operation by
  // its member pointer (TypeBuilder.h, findMethod) rather than by its name.
  const std::type_info* pointerType = nullptr;

  void invoke(void* target, const Argument& a) const {
    call(*this, target, std::span<const Argument>(&a, std::holds_alternative<std::monostate>(a) ? 0 : 1));
  }
  void invoke(void* target, std::span<const Argument> arguments) const { call(*this, target, arguments); }
  // How scene data names this operation among others of its name: "FadeOut()",
  // "FadeOut(float)", "FadeOut(Signal)", "FadeIn(float, Signal, callback)".
  std::string signature() const;
  // The kinds between the brackets: "float, Signal, callback".
  std::string kindList() const;
};

// The name scene data gives an argument kind: "bool", "int", "float", "text", "Vector2",
// "Vector3", "callback", or the object's type name ("Signal"); empty for none.
std::string argumentKindName(ArgumentKind kind, const TypeInfo* objectType);

// Which engine callbacks a component type overrides, so the frame loop calls only those.
enum CallbackBits : std::uint32_t {
  kCallsFrame = 1U << 0U,
  kCallsLateFrame = 1U << 1U,
  kCallsPhysicsStep = 1U << 2U,
  kCallsAfterRender = 1U << 3U,
  kCallsQuit = 1U << 4U,
  kCallsTriggerContact = 1U << 5U,
  kCallsDrawGuides = 1U << 6U,
  kCallsDataLoaded = 1U << 7U,
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;    // declared by this type, in declared order
  std::vector<MethodInfo> methods;  // declared by this type
  std::uint32_t callbacks = 0;
  // When its per-frame callbacks run against other types' (see UpdateOrder.h).
  int updateOrder = 0;
  // The bytes of an instance (what the frame loop asks the memory for ahead of a call).
  std::size_t size = 0;
  // Makes a default-constructed instance; null for abstract types and plain structs.
  std::unique_ptr<EngineObject> (*create)() = nullptr;

  bool isA(const TypeInfo& other) const;
  // Every field, base types' first.
  template <class Visit>
  void forEachField(Visit&& visit) const {
    if (base != nullptr) base->forEachField(visit);
    for (const FieldInfo& f : fields) visit(f);
  }
  // The same list, made once (cloning walks it for every component it copies).
  const std::vector<const FieldInfo*>& allFields() const;
  const FieldInfo* findField(std::string_view fieldName) const;   // searches the bases too
  const MethodInfo* findMethod(std::string_view methodName) const;  // searches the bases too
  // An operation as scene data names it: "Name(kind, ...)" picks the overload taking those
  // kinds in that order ("Name()" the one taking none); a bare "Name" stands only for an
  // operation without overloads. Null when nothing fits, with why in `why` when given.
  const MethodInfo* findOperation(std::string_view written, std::string* why = nullptr) const;

  // What TypeBuilder knows of a type before its fields, out of line like the entries below.
  void setIdentity(const std::type_info& typeId, const char* typeName, const TypeInfo* baseType,
                   std::uint32_t callbackMask, int order, std::size_t bytes, std::unique_ptr<EngineObject> (*make)());
  // A new entry of `fields` or `methods` with its name, for TypeBuilder to fill in: out of
  // line, so that the program's hundreds of listed fields and operations each cost a call
  // rather than a copy of the entry's making and the vector's growth.
  void addField(const char* fieldName, const FieldOps* ops, std::ptrdiff_t offset);
  // `kinds` holds the arguments' kinds four bits each, the first lowest; `method` the member
  // pointer's `methodSize` bytes.
  MethodInfo& addMethod(const char* methodName, std::size_t arity, std::uint32_t kinds,
                        void (*call)(const MethodInfo&, void*, std::span<const Argument>),
                        const std::type_info* pointerType, const void* method, std::size_t methodSize);

private:
  mutable std::vector<const FieldInfo*> allFields_;
  mutable bool allFieldsReady_ = false;
};

// Names and creates types by name, for designer data.
class TypeRegistry {
public:
  static void add(const TypeInfo& info);
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
};

}  // namespace engine
