#pragma once
// Builds a type's member listing; see TypeInfo.h. typeOf<T>() gives the listing of T,
// built once on first use from T::describe.
#include <cstring>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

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

template <class Fn>
Fn storedMethod(const MethodInfo& method) {
  Fn fn = nullptr;
  std::memcpy(&fn, method.method, sizeof fn);
  return fn;
}

// The argument at `index` as the operation's parameter type A: the kind's empty value when
// it is missing or of another kind.
template <class A>
std::remove_cvref_t<A> argumentAs(std::span<const Argument> arguments, std::size_t index) {
  using Arg = std::remove_cvref_t<A>;
  if (index >= arguments.size()) return Arg{};
  if constexpr (IsRef<Arg>::value) {
    const ObjectId* id = std::get_if<ObjectId>(&arguments[index]);
    return id != nullptr ? Arg(EngineObject::find<typename Arg::Target>(*id)) : Arg{};
  } else {
    const Arg* value = std::get_if<Arg>(&arguments[index]);
    return value != nullptr ? *value : Arg{};
  }
}

template <class T, class C, class... A, std::size_t... I>
void callWith(const MethodInfo& method, void* self, [[maybe_unused]] std::span<const Argument> arguments,
              std::index_sequence<I...>) {
  (static_cast<T*>(self)->*storedMethod<void (C::*)(A...)>(method))(argumentAs<A>(arguments, I)...);
}

template <class T, class C, class... A>
void callMethod(const MethodInfo& method, void* self, std::span<const Argument> arguments) {
  callWith<T, C, A...>(method, self, arguments, std::index_sequence_for<A...>{});
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(const char* name, F C::*member) {
    // The member as one of T (a base's member moves by the base's place in T), whose
    // representation under the platforms' C++ ABI is its offset in bytes.
    using Member = F T::*;
    const Member m = member;
    static_assert(sizeof m == sizeof(std::ptrdiff_t), "a data member pointer is kept as its offset");
    std::ptrdiff_t offset = 0;
    std::memcpy(&offset, &m, sizeof offset);
    info_.addField(name, &detail::fieldOpsOf<F>, offset);
    return *this;
  }

  // An overloaded operation is listed once per overload, each picked by a cast:
  //   .method("FadeOut", static_cast<void (Fade::*)(float)>(&Fade::FadeOut))
  template <class C, class... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(const char* name, void (C::*fn)(A...)) {
    return add<C, A...>(name, fn);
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
    else if constexpr (std::is_same_v<A, std::function<void()>>) return ArgumentKind::Callback;
    else if constexpr (IsRef<A>::value) return ArgumentKind::Object;
    else
      static_assert(sizeof(A) == 0,
                    "operations bound by designers take bool, int, float, text, Vec2, Vec3, a Ref or a callback");
  }
  template <class A>
  static const TypeInfo* objectTypeOf() {
    if constexpr (IsRef<A>::value) return &typeOf<typename A::Target>();
    else return nullptr;
  }

  template <class C, class... A>
  TypeBuilder& add(const char* name, void (C::*fn)(A...)) {
    using Fn = void (C::*)(A...);
    static_assert(sizeof fn <= sizeof(MethodInfo::method));
    static_assert(sizeof...(A) <= MethodInfo::kMaxArguments);
    // The kinds four bits each, first lowest, so that they pass as one constant.
    constexpr std::uint32_t kinds = [] {
      std::uint32_t packed = 0;
      [[maybe_unused]] std::uint32_t shift = 0;
      ((packed |= static_cast<std::uint32_t>(kindOf<std::remove_cvref_t<A>>()) << shift, shift += 4), ...);
      return packed;
    }();
    MethodInfo& m =
        info_.addMethod(name, sizeof...(A), kinds, &detail::callMethod<T, C, A...>, &typeid(Fn), &fn, sizeof fn);
    if constexpr ((IsRef<std::remove_cvref_t<A>>::value || ...)) {
      std::size_t i = 0;
      ((m.objectTypes[i++] = objectTypeOf<std::remove_cvref_t<A>>()), ...);
    }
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
  const char* name = nullptr;
  if constexpr (requires { T::kTypeName; }) name = T::kTypeName;
  else name = typeid(T).name();
  const TypeInfo* base = nullptr;
  if constexpr (requires { typename T::EngineBase; }) {
    if constexpr (!std::is_same_v<typename T::EngineBase, void>) base = &typeOf<typename T::EngineBase>();
  }
  int updateOrder = 0;
  if constexpr (requires { T::kUpdateOrder; }) updateOrder = T::kUpdateOrder;
  std::unique_ptr<EngineObject> (*create)() = nullptr;
  if constexpr (std::is_base_of_v<EngineObject, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    create = [] { return std::unique_ptr<EngineObject>(new T()); };
  info.setIdentity(typeid(T), name, base, callbackMaskOf<T>(), updateOrder, sizeof(T), create);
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

namespace detail {
// A described struct's fields one by one, whatever the struct (TypeInfo.cpp): compiled
// once rather than for every struct and every list of them.
void remapFields(const TypeInfo& type, void* value, const RefRemapper& r);
bool readFields(const TypeInfo& type, void* value, const Json& v, DataReader& reader, const std::string& where);
void writeFields(const TypeInfo& type, const void* value, Json& out);
}  // namespace detail

// Plain structs that describe themselves take part field by field.
template <class T>
  requires(Describable<T> && !std::is_base_of_v<EngineObject, T>)
struct FieldTraits<T> {
  static void remap(T& value, const RefRemapper& r) { detail::remapFields(typeOf<T>(), &value, r); }
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    return detail::readFields(typeOf<T>(), &out, v, reader, where);
  }
  static void write(const T& value, Json& out) { detail::writeFields(typeOf<T>(), &value, out); }
};

}  // namespace engine
