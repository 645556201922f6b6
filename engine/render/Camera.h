#pragma once
// A perspective camera: the component that turns the scene into a picture.
//
//   SceneObject& cam = world.createObject("Main Camera");
//   cam.setTag(Camera::kMainCameraTag);
//   auto& camera = cam.addComponent<Camera>();
//   camera.setFieldOfView(60);                     // vertical, degrees
//   Camera* main = Camera::main(world);            // the enabled camera tagged "MainCamera"
//   Vec3 s = main->worldToScreenPoint(p);          // pixels from the bottom-left, z = depth
//   Vec3 w = main->screenToWorldPoint({s.x, s.y, 10.0f});
//   ViewRay r = main->screenPointToRay(input.pointerPosition());
//
// The camera looks along its transform's +z (left-handed world, y up); the transform's scale
// is ignored. Its picture is as large as its target texture, or as the screen
// (world.input().screenSize()) without one. It draws into the part of the picture its
// viewport rectangle covers (all of it unless set); the aspect ratio follows that part's
// size unless set. Perspective by default; orthographic shows orthographicSize() units
// from the centre to the top edge at every distance:
//   camera.setRect({0.5f, 0, 0.5f, 1});             // the right half of the screen
//   camera.setOrthographic(true);  camera.setOrthographicSize(8);
//
// Every frame the rendering service draws each enabled camera on an active object, lowest
// depth first: the scene into the camera's picture, then the after-render passes of the
// components on the camera's object (see RenderService.h).
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewRay.h"

namespace engine {

enum class CameraClear : std::int32_t { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Component {
  ENGINE_COMPONENT(Camera, Component)

public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera (in the order cameras were enabled) on an active object
  // tagged "MainCamera"; null when there is none.
  static Camera* main(World& world);

  // Vertical field of view in degrees, kept within [0.00001, 179].
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  // Width over height: set, or else the picture's pixel width over its pixel height.
  float aspect() const;
  void setAspect(float aspect);  // values at or below 0 go back to automatic
  void resetAspect() { aspect_ = 0.0f; }
  bool hasAutomaticAspect() const { return aspect_ <= 0.0f; }

  // Near plane at least 0.00001; far plane beyond the near one.
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float distance);

  // The picture's size in pixels: the target texture's, or the screen's.
  int pixelWidth() const;
  int pixelHeight() const;

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units, when orthographic; kept above 0.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight);
  // The viewport rectangle: x, y, width, height as fractions of the picture (bottom-left
  // origin), kept inside it; (0, 0, 1, 1) is all of it.
  Vec4 rect() const { return rect_; }
  void setRect(const Vec4& rect);
  // The viewport rectangle in pixels of the picture: x, y, width, height.
  Vec4 pixelRect() const;

  // Cameras draw from the lowest depth up; later ones draw over earlier ones.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  CameraClear clearFlags() const { return clear_; }
  void setClearFlags(CameraClear clear) { clear_ = clear; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& c) { background_ = c; }
  // Bit n set: renderers on layer n are drawn.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool seesLayer(int layer) const { return ((cullingMask_ >> static_cast<unsigned>(layer & 31)) & 1U) != 0; }
  // Draw into this texture instead of the screen (null: the screen).
  RenderTexture* targetTexture() const { return target_.get(); }
  void setTargetTexture(RenderTexture* texture) { target_ = texture; }

  // The projection as it stands now (pose, field of view, aspect, size).
  CameraProjection projection() const;

  Vec3 worldToScreenPoint(const Vec3& world) const { return projection().worldToScreen(world); }
  Vec3 screenToWorldPoint(const Vec3& screen) const { return projection().screenToWorld(screen); }
  Vec3 worldToViewportPoint(const Vec3& world) const { return projection().worldToViewport(world); }
  Vec3 viewportToWorldPoint(const Vec3& viewport) const { return projection().viewportToWorld(viewport); }
  ViewRay screenPointToRay(const Vec2& screen) const { return projection().screenPointToRay(screen); }
  // Width and height of the view at a distance along the view axis, in world units.
  Vec2 viewSizeAtDistance(float distance) const { return projection().viewSizeAtDistance(distance); }

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView_)
        .field("aspect", &Camera::aspect_)
        .field("nearClipPlane", &Camera::near_)
        .field("farClipPlane", &Camera::far_)
        .field("depth", &Camera::depth_)
        .field("clearFlags", &Camera::clear_)
        .field("backgroundColor", &Camera::background_)
        .field("cullingMask", &Camera::cullingMask_)
        .field("targetTexture", &Camera::target_)
        .field("orthographic", &Camera::orthographic_)
        .field("orthographicSize", &Camera::orthographicSize_)
        .field("rect", &Camera::rect_);
  }

private:
  float fieldOfView_ = 60.0f;
  float aspect_ = 0.0f;  // 0: from the picture's size
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  CameraClear clear_ = CameraClear::SolidColor;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t cullingMask_ = 0xFFFFFFFFU;
  Ref<RenderTexture> target_;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  Vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
