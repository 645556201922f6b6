#pragma once
#include "engine/gl/Gl.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/GlUiBatch.h"

namespace engine {

class RenderTexture;

// The state of a pass drawn over the finished picture (the interface, the designer's
// guides): into the target, no depth test or write, both faces, and alpha blended with
// the target's alpha kept as coverage so a compositor behind the page sees through it.
// The depth write comes back when the pass ends, since the next frame's clear needs it.
class GlOverlayPass {
public:
  GlOverlayPass(const RenderTexture& target, GlTextures& textures, GlUiBatch& batch) {
    textures.bindTarget(target);
    batch.setTextures(&textures);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  ~GlOverlayPass() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  GlOverlayPass(const GlOverlayPass&) = delete;
  GlOverlayPass& operator=(const GlOverlayPass&) = delete;
};

}  // namespace engine
