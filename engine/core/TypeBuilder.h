#pragma once
// Builds a type's member listing; see TypeInfo.h. typeOf<T>() gives the listing of T,
// built once on first use from T::describe.
#include <type_traits>

#include "engine/core/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(const char* name, F C::*member) {
    F T::*m = member;
    FieldInfo f;
    f.name = name;
    f.copy = [m](const void* from, void* to) {
      static_cast<T*>(to)->*m = static_cast<const T*>(from)->*m;
    };
    f.remap = [m](void* owner, const RefRemapper& r) { FieldTraits<F>::remap(static_cast<T*>(owner)->*m, r); };
    f.read = [m](void* owner, const Json& v, DataReader& reader, const std::string& where) {
      return FieldTraits<F>::read(static_cast<T*>(owner)->*m, v, reader, where);
    };
    f.write = [m](const void* owner) { return FieldTraits<F>::write(static_cast<const T*>(owner)->*m); };
    f.address = [m](const void* owner) -> const void* { return &(static_cast<const T*>(owner)->*m); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(const char* name, void (C::*fn)()) {
    return add(name, ArgumentKind::None, nullptr, [fn](void* self, const Argument&) { (static_cast<T*>(self)->*fn)(); });
  }
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(const char* name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    if constexpr (IsRef<Arg>::value) {
      using Target = typename Arg::Target;
      return add(name, ArgumentKind::Object, &typeOf<Target>(), [fn](void* self, const Argument& a) {
        const ObjectId* id = std::get_if<ObjectId>(&a);
        Arg ref;
        if (id != nullptr) ref = Arg(dynamic_cast<Target*>(EngineObject::find(*id)));
        (static_cast<T*>(self)->*fn)(ref);
      });
    } else {
      return add(name, kindOf<Arg>(), nullptr, [fn](void* self, const Argument& a) {
        const Arg* value = std::get_if<Arg>(&a);
        (static_cast<T*>(self)->*fn)(value != nullptr ? *value : Arg{});
      });
    }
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

  TypeBuilder& add(const char* name, ArgumentKind kind, const TypeInfo* objectType,
                   std::function<void(void*, const Argument&)> invoke) {
    info_.methods.push_back(MethodInfo{name, kind, objectType, std::move(invoke)});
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

// Plain structs that describe themselves take part field by field.
template <class T>
  requires(Describable<T> && !std::is_base_of_v<EngineObject, T>)
struct FieldTraits<T> {
  static void remap(T& value, const RefRemapper& r) {
    typeOf<T>().forEachField([&](const FieldInfo& f) { f.remap(&value, r); });
  }
  static bool read(T& out, const Json& v, DataReader& reader, const std::string& where) {
    if (!v.is_object()) {
      reader.problem(where, "expected an object, found " + detail::jsonTypeName(v));
      return false;
    }
    bool ok = true;
    typeOf<T>().forEachField([&](const FieldInfo& f) {
      auto it = v.find(f.name);
      if (it != v.end()) ok = f.read(&out, *it, reader, where + "/" + f.name) && ok;
    });
    return ok;
  }
  static Json write(const T& value) {
    Json o = Json::object();
    typeOf<T>().forEachField([&](const FieldInfo& f) { o[f.name] = f.write(&value); });
    return o;
  }
};

}  // namespace engine
