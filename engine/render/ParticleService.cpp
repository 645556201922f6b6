/*
 * Keeps the world's list of particle systems and steps them each frame. The list holds references
 * rather than owning the systems; onAnimate() resolves them into frameSystems_, leaving out those
 * that are gone or not live, and simulates what remains.
 */
#include "engine/render/ParticleService.h"

#include "engine/core/MissingReference.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleService::add(ParticleSystem& system) {
  for (const auto& r : systems_)
    if (r.id() == system.id()) return;
  systems_.emplace_back(&system);
}

void ParticleService::remove(ParticleSystem& system) {
  // Entries whose system no longer exists are swept out in the same pass.
  std::erase_if(systems_, [&](const Ref<ParticleSystem>& r) { return r.id() == system.id() || !r; });
}

std::vector<ParticleSystem*> ParticleService::systems() const {
  std::vector<ParticleSystem*> out;
  liveSystems(out);
  return out;
}

void ParticleService::liveSystems(std::vector<ParticleSystem*>& out) const {
  out.clear();
  for (const auto& r : systems_)
    if (ParticleSystem* s = r.get(); s != nullptr && s->isLive()) out.push_back(s);
}

void ParticleService::onAnimate() {
  const float dt = world_.time().deltaTime();
  // A copy: a system's simulation cannot change the list, but stay safe if it ever does.
  liveSystems(frameSystems_);
  for (ParticleSystem* s : frameSystems_) runGuarded(s, [&] { s->simulate(dt); });
}

}  // namespace engine
