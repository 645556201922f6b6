#pragma once
// Dresses the level's looks (LevelAppearance) in the frame's rendering step, ahead of the
// cameras: whatever the frame made, the level loaded at the start or the stored theme
// applied before the first frame, is drawn dressed and coloured in that same frame, so no
// frame shows the default colours first. It must be the world's first service, made
// before the renderer's.
//
//   world.service<LooksDressing>().setLooks(&looks);
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "looks/LevelAppearance.h"

class LooksDressing final : public engine::WorldService {
public:
  explicit LooksDressing(engine::World& world) : world_(world) {}

  // Null: nothing is dressed.
  void setLooks(LevelAppearance* looks) { looks_ = looks; }
  void onRender() override {
    if (looks_ != nullptr) looks_->dress(world_);
  }

private:
  engine::World& world_;
  LevelAppearance* looks_ = nullptr;
};
