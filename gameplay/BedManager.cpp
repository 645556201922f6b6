#include "gameplay/BedManager.h"

#include "engine/core/World.h"
#include "gameplay/GhostDisplacement.h"

void BedManager::onCreate() { bedPos->set(bodyPos->position()); }

void BedManager::onTriggerContact(engine::Collider& other) {
  engine::SceneObject& entering = other.object();
  if (hasEnter || entering.layer() != kGhostLayer) return;
  entering.transform().setPosition(ghostPos->position());
  // Without its ghost component the arrival stops here and the next contact tries again.
  engine::Ref<GhostDisplacement>(entering.getComponent<GhostDisplacement>())->OnStop();
  entering.transform().lookAt(reaperPos->position());
  reaperSpawn->raise();
  NewReaper(entering.transform().position());
  hasEnter = true;
}

void BedManager::NewReaper(engine::Vec3 facing) {
  engine::SceneObject& clone = world().instantiate(reaperPrefab.require(), reaperPos->position(), engine::identityRotation());
  clone.transform().setParent(&transform(), true);
  clone.transform().lookAt(facing);
  reaper_ = engine::Ref<engine::SceneObject>(clone);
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
