#pragma once
// Draws the designer guides (engine/guides/Guides.h) over the picture, as the main camera
// sees them, after the interface: each segment (GuideLines.h) as a line a little over one
// point wide, clipped at the camera's near plane; a solid box's faces see-through at a
// third of its colour's alpha; each label in the guide's colour on a dark shadow, centred
// just above its point. Everything is alpha blended, without depth, so a guide behind a
// wall still shows.
#include <vector>

#include "engine/gl/GlFrameStatistics.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextAtlas.h"
#include "engine/gl/GlUiBatch.h"
#include "engine/guides/GuideLines.h"

namespace engine {

class CameraProjection;
class Guides;
class GlTextures;
class RenderTexture;

class GlGuidePainter {
public:
  GlGuidePainter();

  void paint(const Guides& guides, const CameraProjection& camera, RenderTexture& screen, GlTextures& textures);

  // What the last paint submitted.
  const GlFrameStatistics& statistics() const { return statistics_; }

private:
  void segment(const GuideSegment& s, const CameraProjection& camera, float width);
  void labels(const Guides& guides, const CameraProjection& camera, float size);

  GlProgram imageProgram_;
  GlProgram textProgram_;
  GlUiBatch batch_;
  GlTextAtlas atlases_;
  GLuint white_ = 0;
  std::vector<GuideSegment> segments_;
  GlFrameStatistics statistics_;
};

}  // namespace engine
