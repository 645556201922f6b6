#pragma once
// An engine service that lives in a world and takes part in its frame: physics, tweens,
// animation, rendering, audio. A service is made on first use by world.service<T>() and
// lives as long as the world. Each hook runs at its place in the frame (see World.h).
namespace engine {

class World;
class SceneObject;

class WorldService {
public:
  virtual ~WorldService() = default;
  // One physics step, after the components' onPhysicsStep callbacks.
  virtual void onPhysicsStep(float /*step*/) {}
  // Tweens and animation: after the routines, before the after-all-updates callbacks.
  virtual void onAnimate() {}
  // Rendering and the after-render passes.
  virtual void onRender() {}
  // An object is about to be freed at the end of the frame (after its onDestroy callbacks).
  virtual void onObjectDestroyed(SceneObject& /*object*/) {}
  // The very end of the frame, after destruction.
  virtual void onEndOfFrame() {}

protected:
  WorldService() = default;
};

}  // namespace engine
