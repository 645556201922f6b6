#pragma once
// A toolkit of small stateless members for any component: transforms, the scene hierarchy,
// tags, layers, names, components, boolean preferences and generic array operations, then
// vectors, angles, rotations, colours, screen-aligned rectangles, random values, scalar
// mapping and comparison, collider and character-controller geometry, launch speed, camera
// view size and canvas positions.
//
//   GameUtilities::SetPosition(t, {}, 2.0f);            // only y changes; returns t
//   GameUtilities::SetLocalScale(t, 2.0f).parent();      // setters chain
//   if (GameUtilities::PrefsGetBool("audioON", true)) ...
//   Vec2 p = GameUtilities::RandomPosition(area, 0.5f);  // may reach 0.5 outside the area
//
// Conventions:
// - An optional component (`Opt`) is absent unless given; absent components keep the value
//   they replace.
// - Angles are radians unless the member's name ends in Deg.
// - A missing scene object, transform or component is a null pointer; a destroyed one is
//   never seen here, as a Ref reads it as null.
// - Random draws come from the engine's shared generator, in the order each member says,
//   so a seeded run repeats them.
// - Everything is single precision.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/LayerMask.h"
#include "engine/random/Random.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
class CharacterController;
class Collider;
class RectTransform;
}  // namespace engine

class GameUtilities final {
public:
  using Opt = std::optional<float>;
  GameUtilities() = delete;

  // --- Optional-component replacement ----------------------------------------------------
  static engine::Vec2 Change2(engine::Vec2 v, Opt x = {}, Opt y = {});
  static engine::Vec3 Change3(engine::Vec3 v, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Vec4 Change4(engine::Vec4 v, Opt x = {}, Opt y = {}, Opt z = {}, Opt w = {});

  // --- Transform setters: read, apply Change3, write back, return the same transform ------
  static engine::Transform& SetPosition(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalPosition(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalScale(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
  // Degrees, as the transform reads them back (each in [0, 360)).
  static engine::Transform& SetEulerAngles(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalEulerAngles(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
  // The world scale, written through the local scale divided by what the parents give (an
  // axis the parents scale to 0 takes the wanted value as it is).
  static engine::Transform& SetLossyScale(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});

  // World position, then world rotation, taken from `source`.
  static void CopyPositionAndRotatationFrom(engine::Transform& transform, const engine::Transform& source);
  static void CopyLocalPositionAndRotatationFrom(engine::Transform& transform, const engine::Transform& source);
  // Scales to `newScale` keeping `pivot` (a point in the parent's space) where it is; the x
  // ratio alone moves the position, on all three axes (from a zero x scale, not at all).
  static void ScaleAround(engine::Transform& target, engine::Vec3 pivot, engine::Vec3 newScale);

  // --- Hierarchy ------------------------------------------------------------------------
  // Asks for each direct child's destruction (done at the end of the frame), in child order.
  static engine::Transform& DestroyAllChildren(engine::Transform& transform);
  static engine::Transform& DisableAllChildren(engine::Transform& transform);
  // The nearest ancestor tagged `tag` (the object itself is not tested), or null.
  static engine::SceneObject* FindParentWithTag(const engine::SceneObject& childObject, std::string_view tag);
  // Every descendant tagged `tag`, depth first, each before the matches below it; the
  // parent itself is not tested; inactive objects are searched too.
  static std::vector<engine::SceneObject*> FindObjectsWithTag(const engine::Transform& parent, std::string_view tag);
  // The object and each active descendant; an inactive object and everything below it keep
  // their layers.
  static void AssignLayerToHierarchy(engine::SceneObject& object, int layer);

  // --- Names ----------------------------------------------------------------------------
  // The name up to the first "(Clone)" (exact case), or the whole name.
  static std::string GetNameWithoutClone(const engine::SceneObject& object);
  static void StripCloneFromName(engine::SceneObject& object);

  // --- Layers ---------------------------------------------------------------------------
  // Bit `layer` (taken modulo 32) of the mask is set.
  static bool ContainsLayer(engine::LayerMask mask, int layer);
  // The integer part of log2 of the mask read as a float: a single layer's number; for
  // several, the highest one's, except where the float rounds up to the next power of two
  // (all 32 bits give 32). An empty mask, which has no logarithm, gives -1.
  static int LayerMaskToInt(engine::LayerMask mask);

  // --- Boolean preferences, as 1 and 0 --------------------------------------------------
  // True only when the stored integer is 1; an absent key reads as the default. A component
  // passes its world's store; the forms without one use the current world's, and without a
  // world give the default with an error line.
  static bool PrefsGetBool(const engine::Preferences& prefs, std::string_view key, bool defaultValue = false);
  static void PrefsSetBool(engine::Preferences& prefs, std::string_view key, bool value);
  static bool PrefsGetBool(std::string_view key, bool defaultValue = false);
  static void PrefsSetBool(std::string_view key, bool value);

  // --- Components and generic arrays ----------------------------------------------------
  // The T component of each element's scene object, in order; elements without one (or
  // null ones) are skipped.
  template <class T, class C>
  static std::vector<T*> GetItemsAsT(const std::vector<C*>& array);
  // Copies the fields that `other`'s exact type declares (not its bases') into `comp`, when
  // both are of the same run-time type; null and nothing changed otherwise.
  template <class T>
  static T* GetCopyOf(engine::Component& comp, const T& other);
  // Adds a new T and copies `toAdd` into it; the new component stays even when the copy
  // gives null (toAdd is of a type derived from T).
  template <class T>
  static T* AddComponent(engine::SceneObject& object, const T& toAdd);
  // Every T on each root object of the current world and its active descendants, in root
  // order, depth first.
  template <class T>
  static std::vector<T*> FindInterfaces();
  // The default value for a missing or empty array (and no draw), the element of an array
  // of one, else the element at a uniformly drawn index.
  template <class T>
  static T RandomElement(const std::vector<T>* array);
  template <class T>
  static T RandomElement(const std::vector<T>& array) { return RandomElement(&array); }

  // --- Vectors, angles and rotations ----------------------------------------------------
  // Counter-clockwise for a positive angle.
  static engine::Vec2 RotateRad(engine::Vec2 v, float angle);
  static engine::Vec2 RotateDeg(engine::Vec2 v, float angle);
  static engine::Vec2 CreateVector2AngleRad(float angle);
  static engine::Vec2 CreateVector2AngleDeg(float angle);
  // atan2(y, x); z is ignored.
  static float GetAngleRad(engine::Vec3 v);
  static float GetAngleDeg(engine::Vec3 v);
  // The squared distance is compared with the tolerance itself: the default accepts
  // distances below about 0.00316.
  static bool V3Equal(engine::Vec3 a, engine::Vec3 b, float tolerancy = 0.00001f);
  static engine::Vec2 XZ(engine::Vec3 v);
  // Each axis of the rotation kept within [-bound, bound] degrees.
  static engine::Quat ClampRotation(engine::Quat q, engine::Vec3 bounds);

  // --- Colours --------------------------------------------------------------------------
  static engine::Color Change(engine::Color color, Opt r = {}, Opt g = {}, Opt b = {}, Opt a = {});
  static engine::Color ChangeAlpha(engine::Color color, float a);

  // --- Rectangles (extendDistance grows the area, except in Contains, where it shrinks it)
  static engine::Vec2 RandomPosition(const engine::Rect& rect, float extendDistance = 0.0f);
  // A rectangle of (at most) the size asked for, at a random place wholly inside `rect`.
  static engine::Rect RandomSubRect(const engine::Rect& rect, float width, float height);
  static engine::Vec2 Clamp2(const engine::Rect& rect, engine::Vec2 point, float extendDistance = 0.0f);
  static engine::Vec3 Clamp3(const engine::Rect& rect, engine::Vec3 point, float extendDistance = 0.0f);
  static engine::Rect Extend(const engine::Rect& rect, float extendDistance);
  // Strictly inside the rectangle shrunk by extendDistance on every side.
  static bool Contains(const engine::Rect& rect, engine::Vec2 point, float extendDistance);
  // (xMin, yMin), (xMax, yMin), (xMax, yMax), (xMin, yMax).
  static std::array<engine::Vec2, 4> GetCornerPoints(const engine::Rect& rect);

  // --- Random values, drawn afresh on every call ----------------------------------------
  static engine::Vec2 RandomOnUnitCircle();
  static int RandomSign();
  static bool RandomBool();

  // --- Scalars and arrays ---------------------------------------------------------------
  // Not clamped: values outside [from1, to1] map outside [from2, to2].
  static float Remap(float value, float from1, float to1, float from2, float to2);
  static bool RoughlyEqual(float a, float b, float threshold = 0.001f);
  template <class T>
  static bool HasElements(const std::vector<T>* array) { return array != nullptr && !array->empty(); }
  template <class T>
  static bool HasElements(const std::vector<T>& array) { return !array.empty(); }

  // --- Physics and camera ---------------------------------------------------------------
  // The smallest world box around every collider. An empty list (or null entries only) has
  // no box: a zero box at the origin, with an error line.
  static engine::Aabb CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
  // The two sphere centres (bottom, top) and radius of the controller's capsule placed at
  // `origin`; the capsule stands on the world vertical whatever the transform's rotation.
  static void GetCapsuleCastData(const engine::CharacterController& controller, engine::Vec3 origin,
                                 engine::Vec3& point1, engine::Vec3& point2, float& radius);
  // The speed that carries a projectile launched at `angle` (radians) over `distance`,
  // landing `yOffset` below its start, under downward `gravity` (a magnitude). Not a number
  // when no speed reaches it at that angle.
  static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
  // Width and height of the camera's view at `distance`; an aspect ratio of 0 takes the
  // camera's.
  static engine::Vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                           float aspectRatio = 0.0f);
  // A world position as a point in `canvasRect`'s local space, seen through `camera` (an
  // overlay canvas converts without it); (0, 0) when the conversion fails.
  static engine::Vec2 WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                            const engine::Camera& camera, engine::Vec3 position);
};

template <class T, class C>
std::vector<T*> GameUtilities::GetItemsAsT(const std::vector<C*>& array) {
  std::vector<T*> out;
  for (C* element : array) {
    if (element == nullptr) continue;
    if (T* found = element->object().template getComponent<T>()) out.push_back(found);
  }
  return out;
}

template <class T>
T* GameUtilities::GetCopyOf(engine::Component& comp, const T& other) {
  const engine::TypeInfo& type = comp.typeInfo();
  if (&type != &other.typeInfo()) return nullptr;
  // The listing locates fields from the start of the whole object, whatever base T is.
  const void* from = dynamic_cast<const void*>(&other);
  void* to = dynamic_cast<void*>(&comp);
  if (from != to)
    for (const engine::FieldInfo& field : type.fields) field.copy(from, to);
  return dynamic_cast<T*>(&comp);
}

template <class T>
T* GameUtilities::AddComponent(engine::SceneObject& object, const T& toAdd) {
  static_assert(std::is_base_of_v<engine::Component, T> && !std::is_abstract_v<T>,
                "AddComponent adds a concrete component type");
  T& added = object.addComponent<T>();
  return GetCopyOf<T>(added, toAdd);
}

template <class T>
std::vector<T*> GameUtilities::FindInterfaces() {
  std::vector<T*> out;
  engine::World* world = engine::World::current();
  if (world == nullptr) return out;
  for (engine::SceneObject* root : world->rootObjects())
    for (T* found : root->getComponentsInChildren<T>(false)) out.push_back(found);
  return out;
}

template <class T>
T GameUtilities::RandomElement(const std::vector<T>* array) {
  if (array == nullptr || array->empty()) return T{};
  if (array->size() == 1) return array->front();
  return (*array)[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(array->size()) - 1))];
}
