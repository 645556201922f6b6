/*
 * Carries colour changes from a shared material into renderers' own copies. follow() notes the
 * source and its current revision; onLateFrame() compares revisions and does nothing until one
 * differs.
 */
#include "looks/MaterialCopyFollower.h"

void MaterialCopyFollower::follow(engine::MeshRenderer& renderer) {
  engine::Material* source = renderer.sharedMaterial();
  if (source == nullptr) return;
  followed_.push_back({engine::Ref<engine::MeshRenderer>(renderer), engine::Ref<engine::Material>(source),
                       source->revision()});
}

void MaterialCopyFollower::onLateFrame() {
  for (Followed& f : followed_) {
    const engine::Material* source = f.source.get();
    engine::MeshRenderer* renderer = f.renderer.get();
    if (source == nullptr || renderer == nullptr || source->revision() == f.revision) continue;
    // Stored before the check below, so each change is handled once.
    f.revision = source->revision();
    // Still drawing with the shared material: it shows the change by itself.
    if (renderer->sharedMaterial() != source) renderer->material()->setColor(source->color());
  }
}
