#pragma once
// Whether a world shows its designer guides, and this frame's guides (Guides.h).
//
//   auto& guides = world.service<GuideService>();
//   guides.setShown(true);                 // the program's --guides, the G key, ?guides
//   world.frame();
//   guides.current().count(GuideKind::WireSphere, "Buster 1");
//
// While shown, the guides are gathered once a frame, in the rendering phase (or earlier, at
// the first current() of the frame): every live component whose type overrides
// onDrawGuides draws, in the order the objects were made, each as its own owner. A
// renderer draws current() over the picture; headless runs keep it for tests and tools.
// Hidden, nothing is gathered and current() is empty: guides cost nothing then.
#include <cstdint>

#include "engine/core/WorldService.h"
#include "engine/guides/Guides.h"

namespace engine {

class World;

class GuideService final : public WorldService {
public:
  explicit GuideService(World& world) : world_(world) {}

  bool shown() const { return shown_; }
  void setShown(bool shown);
  void toggle() { setShown(!shown_); }

  // This frame's guides; empty while hidden.
  const Guides& current();
  // How many frames have gathered guides (a renderer can tell a new frame's from the last).
  std::uint64_t gatherings() const { return gatherings_; }

  void onRender() override;

private:
  World& world_;
  Guides guides_;
  bool shown_ = false;
  bool gathered_ = false;
  std::uint64_t frame_ = 0;
  std::uint64_t gatherings_ = 0;
};

}  // namespace engine
