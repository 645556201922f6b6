#pragma once
// Builds a type's member listing; see TypeInfo.h. typeOf<T>() gives the listing of T,
// built once on first use from T::describe.
#include <cstring>
#include <type_traits>

#include "engine/core/TypeInfo.h"

namespace engine {

namespace detail {

template <class F>
struct RefOpsOf {
  static constexpr const TypeInfo& (*target)() = nullptr;
  static constexpr ObjectId (*id)(const void*) = nullptr;
  static constexpr void (*setId)(void*, ObjectId) = nullptr;
};
template <class T>
struct RefOpsOf<Ref<T>> {
  static constexpr const TypeInfo& (*target)() = &typeOf<T>;
  static ObjectId id(const void* value) { return static_cast<const Ref<T>*>(value)->id(); }
  static void setId(void* value, ObjectId to) { static_cast<Ref<T>*>(value)->rebind(to); }
};

template <class F>
inline constexpr FieldOps fieldOpsOf{
    [](const void* from, void* to) { *static_cast<F*>(to) = *static_cast<const F*>(from); },
    [](void* value, const RefRemapper& r) { FieldTraits<F>::remap(*static_cast<F*>(value), r); },
    [](void* value, const Json& v, DataReader& reader, const std::string& where) {
      return FieldTraits<F>::read(*static_cast<F*>(value), v, reader, where);
    },
    [](const void* value, Json& out) { FieldTraits<F>::write(*static_cast<const F*>(value), out); },
    RefOpsOf<F>::target,
    RefOpsOf<F>::id,
    RefOpsOf<F>::setId,
};

template <class T, class F>
const void* locateField(const FieldInfo& field, const void* owner) {
  F T::*m = nullptr;
  std::memcpy(&m, field.member, sizeof m);
  return &(static_cast<const T*>(owner)->*m);
}

template <class Fn>
Fn storedMethod(const MethodInfo& method) {
  Fn fn = nullptr;
  std::memcpy(&fn, method.method, sizeof fn);
  return fn;
}

template <class T, class C>
void callMethod(const MethodInfo& method, void* self, const Argument&) {
  (static_cast<T*>(self)->*storedMethod<void (C::*)()>(method))();
}

template <class T, class C, class A>
void callMethodWith(const MethodInfo& method, void* self, const Argument& a) {
  using Arg = std::remove_cvref_t<A>;
  const Arg* value = std::get_if<Arg>(&a);
  (static_cast<T*>(self)->*storedMethod<void (C::*)(A)>(method))(value != nullptr ? *value : Arg{});
}

template <class T, class C, class A>
void callMethodWithObject(const MethodInfo& method, void* self, const Argument& a) {
  using Arg = std::remove_cvref_t<A>;
  using Target = typename Arg::Target;
  const ObjectId* id = std::get_if<ObjectId>(&a);
  Arg ref;
  if (id != nullptr) ref = Arg(EngineObject::find<Target>(*id));
  (static_cast<T*>(self)->*storedMethod<void (C::*)(A)>(method))(ref);
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(const char* name, F C::*member) {
    using Member = F T::*;
    const Member m = member;
    static_assert(sizeof m <= sizeof(FieldInfo::member));
    FieldInfo f;
    f.name = name;
    f.ops = &detail::fieldOpsOf<F>;
    f.locate = &detail::locateField<T, F>;
    std::memcpy(f.member, &m, sizeof m);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(const char* name, void (C::*fn)()) {
    return add(name, ArgumentKind::None, nullptr, &detail::callMethod<T, C>, fn);
  }
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(const char* name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    if constexpr (IsRef<Arg>::value)
      return add(name, ArgumentKind::Object, &typeOf<typename Arg::Target>(), &detail::callMethodWithObject<T, C, A>, fn);
    else
      return add(name, kindOf<Arg>(), nullptr, &detail::callMethodWith<T, C, A>, fn);
  }

private:
  template <class A>
  static constexpr ArgumentKind kindOf() {
    if constexpr (std::is_same_v<A, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<A, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return ArgumentKind::String;
    else if constexpr (std::is_same_v<A, Vec2>) return ArgumentKind::Vector2;
    else if constexpr (std::is_same_v<A, Vec3>) return ArgumentKind::Vector3;
    else static_assert(sizeof(A) == 0, "operations bound by designers take none, bool, int, float, text, Vec2, Vec3 or a Ref");
  }

  template <class Fn>
  TypeBuilder& add(const char* name, ArgumentKind kind, const TypeInfo* objectType,
                   void (*call)(const MethodInfo&, void*, const Argument&), Fn fn) {
    static_assert(sizeof fn <= sizeof(MethodInfo::method));
    MethodInfo m;
    m.name = name;
    m.argument = kind;
    m.objectArgumentType = objectType;
    m.call = call;
    m.pointerType = &typeid(Fn);
    std::memcpy(m.method, &fn, sizeof fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

namespace detail {

template <class T>
std::uint32_t callbackMaskOf() {
  if constexpr (requires { T::engineCallbackMask(); }) return T::engineCallbackMask();
  else return 0;
}

template <class T>
void buildTypeInfo(TypeInfo& info) {
  info.type = typeid(T);
  if constexpr (requires { T::kTypeName; }) info.name = T::kTypeName;
  else info.name = typeid(T).name();
  if constexpr (requires { typename T::EngineBase; }) {
    if constexpr (!std::is_same_v<typename T::EngineBase, void>) info.base = &typeOf<typename T::EngineBase>();
  }
  info.callbacks = callbackMaskOf<T>();
  if constexpr (requires { T::kUpdateOrder; }) info.updateOrder = T::kUpdateOrder;
  info.size = sizeof(T);
  if constexpr (std::is_base_of_v<EngineObject, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<EngineObject>(new T()); };
  if constexpr (Describable<T>) {
    TypeBuilder<T> builder(info);
    T::describe(builder);
  }
}

}  // namespace detail

template <class T>
const TypeInfo& typeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    detail::buildTypeInfo<T>(i);
    return i;
  }();
  return info;
}

// The listed operation of `type` (or of its bases) that is `operation`, or null when the
// listing does not name it.
template <class C, class... A>
const MethodInfo* findMethod(const TypeInfo& type, void (C::*operation)(A...)) {
  using Fn = void (C::*)(A...);
  for (const TypeInfo* t = &type; t != nullptr; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.pointerType != nullptr && *m.pointerType == typeid(Fn) && detail::storedMethod<Fn>(m) == operation) return &m;
  return nullptr;
}

// Plain structs that describe themselves take part field by field.
template <class T>
  requires(Describable<T> && !std::is_base_of_v<EngineObject, T>)
struct FieldTraits<T> {
  static void remap(T& value, const RefRemapper& r) {
    typeOf<T>().forEachField([&](const FieldInfo& f) { f.remap(&value, r); });
  }
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    if (!detail::isObject(v)) {
      reader.problem(where, "expected an object, found " + detail::jsonTypeName(v));
      return false;
    }
    bool ok = true;
    typeOf<T>().forEachField([&](const FieldInfo& f) {
      if (const Json* item = detail::findMember(v, f.name)) ok = f.read(&out, *item, reader, where + "/" + f.name) && ok;
    });
    return ok;
  }
  static void write(const T& value, Json& out) {
    detail::writeEmptyObject(out);
    typeOf<T>().forEachField([&](const FieldInfo& f) { f.write(&value, detail::memberSlot(out, f.name)); });
  }
};

}  // namespace engine
