// The transform, hierarchy, name, layer and preference members of GameUtilities.
#include <cmath>

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "util/GameUtilities.h"

using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// An empty argument keeps that component of v, while a given 0 counts as a value: {3, 4} with no x
// and y = 0 gives {3, 0}.
Vec2 GameUtilities::Change2(Vec2 v, Opt x, Opt y) { return {x.value_or(v.x), y.value_or(v.y)}; }

Vec3 GameUtilities::Change3(Vec3 v, Opt x, Opt y, Opt z) { return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)}; }

Vec4 GameUtilities::Change4(Vec4 v, Opt x, Opt y, Opt z, Opt w) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w)};
}

// Reads the world position, replaces the given axes and writes all three back; returning the same
// transform lets calls be chained.
Transform& GameUtilities::SetPosition(Transform& transform, Opt x, Opt y, Opt z) {
  transform.setPosition(Change3(transform.position(), x, y, z));
  return transform;
}

Transform& GameUtilities::SetLocalPosition(Transform& transform, Opt x, Opt y, Opt z) {
  transform.setLocalPosition(Change3(transform.localPosition(), x, y, z));
  return transform;
}

Transform& GameUtilities::SetLocalScale(Transform& transform, Opt x, Opt y, Opt z) {
  transform.setLocalScale(Change3(transform.localScale(), x, y, z));
  return transform;
}

Transform& GameUtilities::SetEulerAngles(Transform& transform, Opt x, Opt y, Opt z) {
  transform.setEulerAngles(Change3(transform.eulerAngles(), x, y, z));
  return transform;
}

Transform& GameUtilities::SetLocalEulerAngles(Transform& transform, Opt x, Opt y, Opt z) {
  transform.setLocalEulerAngles(Change3(transform.localEulerAngles(), x, y, z));
  return transform;
}

// The world scale can't be written directly, so the local scale that yields it is worked out: 6
// wanted under parents that scale by 2 gives a local 3.
Transform& GameUtilities::SetLossyScale(Transform& transform, Opt x, Opt y, Opt z) {
  // Read before the local scale is reset below, or the axes not given would lose their current
  // world scale.
  const Vec3 wanted = Change3(transform.lossyScale(), x, y, z);
  // With a local scale of 1, the lossy scale read next is the parents' share alone.
  transform.setLocalScale(Vec3(1.0f));
  const Vec3 fromParents = transform.lossyScale();
  // A parent scaled to 0 on an axis leaves nothing to divide by; the wanted value stands
  // rather than an infinite scale.
  auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
  transform.setLocalScale(
      {divide(wanted.x, fromParents.x), divide(wanted.y, fromParents.y), divide(wanted.z, fromParents.z)});
  return transform;
}

void GameUtilities::CopyPositionAndRotatationFrom(Transform& transform, const Transform& source) {
  transform.setPosition(source.position());
  transform.setRotation(source.rotation());
}

// Local values are relative to each transform's own parent, so under different parents the two can
// still end up in different places.
void GameUtilities::CopyLocalPositionAndRotatationFrom(Transform& transform, const Transform& source) {
  transform.setLocalPosition(source.localPosition());
  transform.setLocalRotation(source.localRotation());
}

// The pivot is in the same space as localPosition, the parent's. With position 5, pivot 1 and
// scale 2 going to 4, the offset 4 doubles and the position becomes 9.
void GameUtilities::ScaleAround(Transform& target, Vec3 pivot, Vec3 newScale) {
  const Vec3 offset = target.localPosition() - pivot;
  // From a zero scale there is no ratio to take: the offset stays as it is.
  const float current = target.localScale().x;
  // Taken from x alone and applied to the whole offset, so it suits uniform scales; the old scale
  // must be read before it is overwritten.
  const float ratio = current != 0.0f ? newScale.x / current : 1.0f;
  target.setLocalScale(newScale);
  target.setLocalPosition(pivot + offset * ratio);
}

Transform& GameUtilities::DestroyAllChildren(Transform& transform) {
  // Destruction waits for the end of the frame, so the child list stays as it is meanwhile.
  for (Transform* child : transform.children()) transform.world().destroy(child->object());
  return transform;
}

Transform& GameUtilities::DisableAllChildren(Transform& transform) {
  // Deactivating a child never reorders its siblings.
  for (Transform* child : transform.children()) child->object().setActive(false);
  return transform;
}

// The search starts at the parent, so the object's own tag doesn't count; the nearest match wins,
// and null means none.
engine::SceneObject* GameUtilities::FindParentWithTag(const engine::SceneObject& childObject, std::string_view tag) {
  for (const Transform* t = childObject.transform().parent(); t != nullptr; t = t->parent())
    if (t->object().tag() == tag) return &t->object();
  return nullptr;
}

namespace {
// Depth first: a child comes before its own descendants, inactive ones included. The starting
// transform itself is not tested.
void collectTagged(const Transform& parent, std::string_view tag, std::vector<engine::SceneObject*>& out) {
  for (Transform* child : parent.children()) {
    if (child->object().tag() == tag) out.push_back(&child->object());
    collectTagged(*child, tag, out);
  }
}
}  // namespace

std::vector<engine::SceneObject*> GameUtilities::FindObjectsWithTag(const Transform& parent, std::string_view tag) {
  std::vector<engine::SceneObject*> out;
  collectTagged(parent, tag, out);
  return out;
}

// The first object gets the layer even if inactive, but an inactive child is skipped with
// everything below it and keeps its old layer.
void GameUtilities::AssignLayerToHierarchy(engine::SceneObject& object, int layer) {
  object.setLayer(layer);
  for (Transform* child : object.transform().children())
    if (child->object().activeInHierarchy()) AssignLayerToHierarchy(child->object(), layer);
}

// Cuts at the first "(Clone)" and drops whatever follows: "Bat(Clone) 2" gives "Bat". Without one,
// find returns npos and substr keeps the whole name.
std::string GameUtilities::GetNameWithoutClone(const engine::SceneObject& object) {
  const std::string& name = object.name();
  return name.substr(0, name.find("(Clone)"));
}

void GameUtilities::StripCloneFromName(engine::SceneObject& object) { object.setName(GetNameWithoutClone(object)); }

// Adding the layer leaves the mask unchanged only if it was already in there.
bool GameUtilities::ContainsLayer(engine::LayerMask mask, int layer) {
  return (mask | engine::LayerMask::of(layer)) == mask;
}

// For a mask of one layer: bits 8 gives 3. Empty is handled first, since log2(0) is minus infinity
// and has no int value.
int GameUtilities::LayerMaskToInt(engine::LayerMask mask) {
  if (mask.isEmpty()) return -1;
  return static_cast<int>(std::log2(static_cast<float>(mask.bits)));
}

namespace {
// The key serves only the error message; callers must handle the null.
engine::Preferences* currentPreferences(std::string_view key) {
  engine::World* world = engine::World::current();
  if (world == nullptr) {
    engine::Log::error("The boolean preference \"" + std::string(key) + "\" needs a world's preferences store; there is no world");
    return nullptr;
  }
  return &world->preferences();
}
}  // namespace

// Only a stored 1 reads as true; any other number, such as 2, is false.
bool GameUtilities::PrefsGetBool(const engine::Preferences& prefs, std::string_view key, bool defaultValue) {
  return prefs.getInt(key, defaultValue ? 1 : 0) == 1;
}

void GameUtilities::PrefsSetBool(engine::Preferences& prefs, std::string_view key, bool value) {
  prefs.setInt(key, value ? 1 : 0);
}

bool GameUtilities::PrefsGetBool(std::string_view key, bool defaultValue) {
  engine::Preferences* prefs = currentPreferences(key);
  if (prefs == nullptr) return defaultValue;
  return PrefsGetBool(*prefs, key, defaultValue);
}

// Without a world the value is dropped, and the error logged by currentPreferences is the only
// sign.
void GameUtilities::PrefsSetBool(std::string_view key, bool value) {
  if (engine::Preferences* prefs = currentPreferences(key)) PrefsSetBool(*prefs, key, value);
}
