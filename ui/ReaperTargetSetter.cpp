#include "ui/ReaperTargetSetter.h"

#include "gameplay/BedManager.h"

void ReaperTargetSetter::SetTarget() {
  engine::SceneObject* level = levelObject->get().get();
  if (level == nullptr) return;
  BedManager* bed = level->getComponentInChildren<BedManager>(true);
  if (bed == nullptr) return;
  // The reaper stands where it was cloned; before the clone exists its spot is the place.
  if (engine::SceneObject* reaper = bed->reaper())
    follower->SetTargetObject(engine::Ref<engine::SceneObject>(*reaper));
  else
    follower->SetTargetTransform(bed->reaperPos);
}

void ReaperTargetSetter::describe(engine::TypeBuilder<ReaperTargetSetter>& t) {
  t.field("levelObject", &ReaperTargetSetter::levelObject)
      .field("follower", &ReaperTargetSetter::follower)
      .method("SetTarget", &ReaperTargetSetter::SetTarget);
}
