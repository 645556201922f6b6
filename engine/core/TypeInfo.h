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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class EngineObject;

// The argument that a designer binding passes to an operation.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, ObjectId>;

enum class ArgumentKind { None, Bool, Int, Float, String, Vector2, Vector3, Object };

struct FieldInfo {
  std::string name;
  std::function<void(const void* from, void* to)> copy;
  std::function<void(void* owner, const RefRemapper&)> remap;
  std::function<bool(void* owner, const Json&, DataReader&, const std::string& where)> read;
  std::function<Json(const void* owner)> write;
  std::function<const void*(const void* owner)> address;
};

struct MethodInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  const TypeInfo* objectArgumentType = nullptr;  // for ArgumentKind::Object
  std::function<void(void* self, const Argument&)> invoke;
};

// Which engine callbacks a component type overrides, so the frame loop calls only those.
enum CallbackBits : std::uint32_t {
  kCallsFrame = 1U << 0U,
  kCallsLateFrame = 1U << 1U,
  kCallsPhysicsStep = 1U << 2U,
  kCallsAfterRender = 1U << 3U,
  kCallsQuit = 1U << 4U,
  kCallsTriggerContact = 1U << 5U,
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;    // declared by this type, in declared order
  std::vector<MethodInfo> methods;  // declared by this type
  std::uint32_t callbacks = 0;
  // Makes a default-constructed instance; empty for abstract types and plain structs.
  std::function<std::unique_ptr<EngineObject>()> create;


  bool isA(const TypeInfo& other) const;
  // Every field, base types' first.
  void forEachField(const std::function<void(const FieldInfo&)>& visit) const;
  // The same list, made once (cloning walks it for every component it copies).
  const std::vector<const FieldInfo*>& allFields() const;
  const FieldInfo* findField(std::string_view fieldName) const;   // searches the bases too
  const MethodInfo* findMethod(std::string_view methodName) const;  // searches the bases too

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
