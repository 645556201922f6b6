#pragma once
// Advances every enabled animator once per frame, by the frame's scaled time, in the
// animation phase. Animators sign themselves in and out (onEnable / onDisable); game code
// only reaches for this service to count them. See Animator.h.
#include <cstddef>
#include <vector>

#include "engine/core/WorldService.h"

namespace engine {

class Animator;
class World;

class Animators final : public WorldService {
public:
  explicit Animators(World& world) : world_(world) {}

  void add(Animator& animator);
  void remove(Animator& animator);
  std::size_t count() const { return count_; }

  void onAnimate() override;

private:
  void compact();

  World& world_;
  // In the order they were enabled; a removed one leaves a hole until the list is
  // compacted, so that removal during the animation phase is safe.
  std::vector<Animator*> animators_;
  std::size_t count_ = 0;
  bool animating_ = false;
  bool holes_ = false;
};

}  // namespace engine
