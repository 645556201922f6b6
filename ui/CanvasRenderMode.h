#pragma once
// Puts the canvas of its own object into camera space on the main camera when it is
// created, so the interface is drawn by that camera on a plane in front of it.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

class CanvasRenderMode final : public engine::Component {
  ENGINE_COMPONENT(CanvasRenderMode, engine::Component)

public:
  void onCreate() override;

  static void describe(engine::TypeBuilder<CanvasRenderMode>& t) { t.field("_canvas", &CanvasRenderMode::_canvas); }

private:
  engine::Ref<engine::Canvas> _canvas;
};
