#pragma once
// A backend for tests: draws nothing and keeps what it was asked to draw, in order.
//
//   RecordingGraphicsBackend gpu;
//   world.service<RenderService>().setBackend(&gpu);
//   world.frame();
//   auto blits = gpu.recordsOf(DrawKind::Blit);
//   EXPECT_FLOAT_EQ(blits[0].material.getFloat("_opacity"), 0.5f);
#include <vector>

#include "engine/render/DrawRecord.h"
#include "engine/render/GraphicsBackend.h"

namespace engine {

class World;

class RecordingGraphicsBackend final : public GraphicsBackend {
public:
  // With a world, records carry its frame count.
  explicit RecordingGraphicsBackend(const World* world = nullptr) : world_(world) {}

  void beginFrame(RenderTexture&) override { ++framesBegun_; }
  void renderScene(const Camera& camera, const std::vector<Renderer*>& renderers, RenderTexture& target) override;
  void blit(const Texture& source, RenderTexture& destination, const Material& material) override;
  void copy(const Texture& source, RenderTexture& destination) override;

  const std::vector<DrawRecord>& records() const { return records_; }
  std::vector<DrawRecord> recordsOf(DrawKind kind) const;
  const DrawRecord* last() const { return records_.empty() ? nullptr : &records_.back(); }
  int framesBegun() const { return framesBegun_; }
  void clear() { records_.clear(); }

private:
  DrawRecord start(DrawKind kind, const RenderTexture& destination) const;

  const World* world_;
  std::vector<DrawRecord> records_;
  int framesBegun_ = 0;
};

}  // namespace engine
