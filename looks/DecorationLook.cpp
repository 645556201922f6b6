/*
 * Keeps one drawn part: the first call creates it, and a later call with another style swaps mesh,
 * material and scale in place.
 */
#include "looks/DecorationLook.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "looks/LookKit.h"

void DecorationLook::show(const std::string& style, engine::Mesh& mesh, engine::Material& material, float size) {
  // Only the name is compared: while the part exists, a different mesh or size under the same
  // style is ignored.
  if (style == style_ && part_) return;
  style_ = style;
  engine::Transform* part = part_.get();
  if (part == nullptr) {
    part = &LookKit::addPart(transform(), "DecorationPart", mesh, material, engine::Vec3(0.0f), engine::Vec3(size));
    part_ = *part;
    return;
  }
  part->object().getComponent<engine::MeshFilter>()->setMesh(&mesh);
  part->object().getComponent<engine::MeshRenderer>()->setSharedMaterial(&material);
  part->setLocalScale(engine::Vec3(size));
}
