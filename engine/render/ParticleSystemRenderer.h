#pragma once
// Draws the particles of the ParticleSystem on its object as squares facing the camera,
// each its particle's size, tinted by its particle's colour, with this renderer's material.
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
  ENGINE_COMPONENT(ParticleSystemRenderer, Renderer)

public:
  ParticleSystemRenderer() = default;
  // The system it draws now, or null.
  ParticleSystem* system() const { return getComponent<ParticleSystem>(); }

  static void describe(TypeBuilder<ParticleSystemRenderer>&) {}
};

}  // namespace engine
