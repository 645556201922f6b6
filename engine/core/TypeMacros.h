/*
 * Gives a class the static members that buildTypeInfo looks for when it makes the listing, and a
 * typeInfo() override through which an object held by its base still yields the listing of its own
 * class. A subclass that leaves the macro out inherits its parent's name, mask and typeInfo(), and
 * so passes for the parent.
 */
#pragma once
#include <cstdint>
#include <type_traits>

// Declares a component (or an asset) type: its name and base for the member listing, and
// which engine callbacks it overrides. Leaves the class body in public access.
#define ENGINE_TYPE_COMMON(Type, Base)                                                       \
public:                                                                                     \
  using EngineBase = Base;                                                                  \
  static constexpr const char* kTypeName = #Type;                                           \
  const ::engine::TypeInfo& typeInfo() const override { return ::engine::typeOf<Type>(); }

// The type of &Type::onFrame names the class that declares the member, so it is a Component
// pointer only while no class from Type up to Component redeclares it; an override inherited from
// a class between them sets the bit too. A type overriding just onFrame and onQuit gets 1 | 16 =
// 17. Overloading one of these names in Type would make its decltype ambiguous and fail to
// compile.
#define ENGINE_COMPONENT(Type, Base)                                                         \
  ENGINE_TYPE_COMMON(Type, Base)                                                            \
  static std::uint32_t engineCallbackMask() {                                              \
    using C = ::engine::Component;                                                          \
    return (std::is_same_v<decltype(&Type::onFrame), void (C::*)()> ? 0U : ::engine::kCallsFrame) | \
           (std::is_same_v<decltype(&Type::onLateFrame), void (C::*)()> ? 0U : ::engine::kCallsLateFrame) | \
           (std::is_same_v<decltype(&Type::onPhysicsStep), void (C::*)()> ? 0U : ::engine::kCallsPhysicsStep) | \
           (std::is_same_v<decltype(&Type::onAfterRender), void (C::*)(const ::engine::RenderTexture&, ::engine::RenderTexture&)> ? 0U : ::engine::kCallsAfterRender) | \
           (std::is_same_v<decltype(&Type::onQuit), void (C::*)()> ? 0U : ::engine::kCallsQuit) | \
           (std::is_same_v<decltype(&Type::onTriggerContact), void (C::*)(::engine::Collider&)> ? 0U : ::engine::kCallsTriggerContact) | \
           (std::is_same_v<decltype(&Type::onDrawGuides), void (C::*)(::engine::Guides&) const> ? 0U : ::engine::kCallsDrawGuides); \
  }                                                                                         \
                                                                                            \
public:
