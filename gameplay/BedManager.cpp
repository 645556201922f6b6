/*
 * Runs the ghost's arrival at the bed as one sequence inside a single trigger contact. onCreate
 * first publishes the body's position through bedPos. A contact then moves and turns the ghost,
 * raises reaperSpawn and calls NewReaper, and hasEnter closes the sequence to later contacts. The
 * guides draw the same trigger boxes and markers that the sequence depends on.
 */
#include "gameplay/BedManager.h"

#include "engine/core/World.h"
#include "engine/guides/Guides.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/GhostDisplacement.h"

void BedManager::onCreate() { bedPos->set(bodyPos->position()); }

void BedManager::onTriggerContact(engine::Collider& other) {
  engine::SceneObject& entering = other.object();
  if (hasEnter || entering.layer() != kGhostLayer) return;
  entering.transform().setPosition(ghostPos->position());
  // Without its ghost component the arrival stops here and the next contact tries again.
  engine::Ref<GhostDisplacement>(entering.getComponent<GhostDisplacement>())->OnStop();
  entering.transform().lookAt(reaperPos->position());
  // Raised before the clone exists, so a listener that runs at once finds reaper() and
  // ghostArrived() not yet updated.
  reaperSpawn->raise();
  // Read after the move, so the reaper faces the ghost's final place and not where it touched the
  // trigger.
  NewReaper(entering.transform().position());
  hasEnter = true;
}

void BedManager::NewReaper(engine::Vec3 facing) {
  engine::SceneObject& clone = world().instantiate(reaperPrefab.require(), reaperPos->position(), engine::identityRotation());
  clone.transform().setParent(&transform(), true);
  clone.transform().lookAt(facing);
  reaper_ = engine::Ref<engine::SceneObject>(clone);
}

void BedManager::onDrawGuides(engine::Guides& guides) const {
  guides.setColor({0.3f, 1.0f, 0.45f, 1.0f});
  // Box centres and sizes are in the object's local space; the markers below give world positions,
  // hence the identity matrix there.
  guides.setMatrix(transform().localToWorldMatrix());
  for (const engine::BoxCollider* box : object().getComponents<engine::BoxCollider>()) {
    if (!box->isTrigger || !box->enabled()) continue;
    const engine::Vec3 size = box->size;
    guides.wireBox(box->center, size);
    // Named at its near edge, clear of the markers' names on the bed.
    guides.label(box->center + engine::Vec3{0.0f, -size.y * 0.5f, -size.z * 0.5f}, "bed trigger");
  }
  guides.setMatrix(engine::Mat4{1.0f});
  const std::pair<const engine::Ref<engine::Transform>*, const char*> markers[] = {
      {&ghostPos, "ghost"}, {&bodyPos, "body"}, {&reaperPos, "reaper"}};
  for (const auto& [marker, name] : markers) {
    // An unassigned marker is only left out of the drawing; the arrival itself needs ghostPos and
    // reaperPos.
    if (!*marker) continue;
    guides.wireSphere((*marker)->position(), kMarkerGuideRadius);
    guides.label((*marker)->position(), name);
  }
}

void BedManager::describe(engine::TypeBuilder<BedManager>& t) {
  t.field("bodyPos", &BedManager::bodyPos)
      .field("reaperPos", &BedManager::reaperPos)
      .field("ghostPos", &BedManager::ghostPos)
      .field("bedPos", &BedManager::bedPos)
      .field("reaperSpawn", &BedManager::reaperSpawn)
      .field("reaperPrefab", &BedManager::reaperPrefab)
      .field("hasEnter", &BedManager::hasEnter);
}
