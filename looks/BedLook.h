#pragma once
// The bed: a wooden frame with a headboard, mattress, pillow and blanket, and the body
// asleep under it, where the bed's body marker says, with a sparkle turning over its
// foot. The head end is the bed's +z.
#include "engine/core/Component.h"
#include "looks/LookKit.h"

class BedLook final : public engine::Component {
  ENGINE_COMPONENT(BedLook, engine::Component)

public:
  void build(LookKit& kit);
  static void describe(engine::TypeBuilder<BedLook>&) {}

private:
  bool built_ = false;
};
