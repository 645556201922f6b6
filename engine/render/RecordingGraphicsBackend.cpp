/*
 * Turns each drawing call into a DrawRecord appended to records_, so the list keeps the order of
 * the calls. The three overrides share start() for the fields they have in common, then add their
 * own and move the record in. Cameras, renderers and textures are noted by id or name, not by
 * pointer.
 */
#include "engine/render/RecordingGraphicsBackend.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

DrawRecord RecordingGraphicsBackend::start(DrawKind kind, const RenderTexture& destination) const {
  DrawRecord r;
  r.kind = kind;
  // Without a world the frame is 0 in each record, so it can't tell frames apart.
  r.frame = world_ != nullptr ? world_->time().frameCount() : 0;
  r.destination = destination.id();
  r.destinationName = destination.name();
  r.toScreen = destination.isScreen();
  return r;
}

void RecordingGraphicsBackend::renderScene(const Camera& camera, const std::vector<Renderer*>& renderers,
                                           RenderTexture& target) {
  DrawRecord r = start(DrawKind::Scene, target);
  r.camera = camera.id();
  r.cameraName = camera.name();
  r.renderers.reserve(renderers.size());
  // Each pointer is dereferenced, so the list must hold no null.
  for (const Renderer* each : renderers) r.renderers.push_back(each->id());
  records_.push_back(std::move(r));
}

void RecordingGraphicsBackend::blit(const Texture& source, RenderTexture& destination, const Material& material) {
  DrawRecord r = start(DrawKind::Blit, destination);
  r.source = source.id();
  r.sourceName = source.name();
  r.material = MaterialSnapshot(material);
  records_.push_back(std::move(r));
}

void RecordingGraphicsBackend::copy(const Texture& source, RenderTexture& destination) {
  DrawRecord r = start(DrawKind::Copy, destination);
  r.source = source.id();
  r.sourceName = source.name();
  records_.push_back(std::move(r));
}

std::vector<DrawRecord> RecordingGraphicsBackend::recordsOf(DrawKind kind) const {
  std::vector<DrawRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

}  // namespace engine
