#pragma once
// Advances every enabled particle system of a world once a frame by the scaled frame time,
// in the frame's animation phase (after routines, before onLateFrame). Systems add
// themselves when enabled and leave when disabled.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleService final : public WorldService {
public:
  explicit ParticleService(World& world) : world_(world) {}

  void add(ParticleSystem& system);
  void remove(ParticleSystem& system);
  std::vector<ParticleSystem*> systems() const;

  void onAnimate() override;

private:
  void liveSystems(std::vector<ParticleSystem*>& out) const;

  World& world_;
  std::vector<Ref<ParticleSystem>> systems_;
  // The frame's copy of the live systems, kept so that a frame allocates nothing for it.
  std::vector<ParticleSystem*> frameSystems_;
};

}  // namespace engine
