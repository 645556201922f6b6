/*
 * Sets its object's canvas to be drawn by the main camera.
 */
#include "ui/CanvasRenderMode.h"

#include "engine/render/Camera.h"

void CanvasRenderMode::onCreate() {
  _canvas = engine::Ref<engine::Canvas>(object().getComponent<engine::Canvas>());
  _canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  // The camera is looked up once; this component does not follow a later change.
  _canvas->worldCamera = engine::Ref<engine::Camera>(engine::Camera::main(world()));
}
