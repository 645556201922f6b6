/*
 * Feeds the engine's type registry, which lets scene data ask for a type by its name. One function
 * goes through groups of types, handing each type's description to the registry, and calls
 * separate functions for the shared kinds, the render types and the theme types. MainScene::build
 * runs it before anything is loaded, since a name has to be known by the time the data uses it.
 */
#include "level/WispTypes.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AutoRotator.h"
#include "fade/Fade.h"
#include "fade/FadeCamera.h"
#include "fade/FadeManagerBehaviour.h"
#include "gameplay/BedManager.h"
#include "gameplay/CamDisplacement.h"
#include "gameplay/CameraAutoFOV.h"
#include "gameplay/CameraKeepsFloorInView.h"
#include "gameplay/CameraShake.h"
#include "gameplay/DevCameraRotator.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/FollowLastFramesLateUpdate.h"
#include "gameplay/GameManager.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/HpBar.h"
#include "gameplay/InputHelper.h"
#include "gameplay/InputManager.h"
#include "gameplay/Joystick.h"
#include "gameplay/LockRotation.h"
#include "gameplay/LookAtCamera.h"
#include "gameplay/LookAtTargetObject.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "gameplay/SparkArcBehaviour.h"
#include "gameplay/SwipeDetector.h"
#include "level/BrisaAdapter.h"
#include "level/EndPanelBehaviour.h"
#include "level/LevelGuide.h"
#include "level/LevelLoaderAsync.h"
#include "level/LevelManagerDebugger.h"
#include "level/LevelSaveManager.h"
#include "shared/SharedKinds.h"
#include "shared/SoundList.h"
#include "shared/SoundSet.h"
#include "shared/SoundSignal.h"
#include "shared/SoundSignalListener.h"
#include "theme/ThemeTypes.h"
#include "ui/AudioBehaviour.h"
#include "ui/BoxColliderGizmo.h"
#include "ui/ButtonPressedDisplacement.h"
#include "ui/CanvasRenderMode.h"
#include "ui/DestroyOnReleaseBuild.h"
#include "ui/DevCommentary.h"
#include "ui/LifecycleCallbacks.h"
#include "ui/ObjectListAdapter.h"
#include "ui/ParticleSystemHelper.h"
#include "ui/ParticlesController.h"
#include "ui/PauseBehaviour.h"
#include "ui/PauseMangerBehaviour.h"
#include "ui/SelectParent.h"
#include "ui/SharedObjectSetter.h"
#include "ui/SimpleGizmo.h"
#include "ui/SoundSetAdapter.h"
#include "ui/SwipeDirectionAdapter.h"
#include "ui/ToggleButtonBehaviour.h"
#include "ui/ToggleHideUI.h"
#include "ui/TransfomInspectorAdapter.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialType.h"
#include "ui/UIPauseMenuReload.h"
#include "ui/UIScreenFromWorldTarget.h"
#include "ui/UpdateLabelBehaviour.h"
#include "ui/VibrationBehaviour.h"
#include "level/DecorationTemplate.h"
#include "level/LevelDecoration.h"
#include "level/LevelConstruction.h"
#include "level/LevelDecorationPlacer.h"
#include "util/AttachRig.h"
#include "util/DestroyHelper.h"
#include "util/MaterialFloatPropertySetter.h"
#include "util/MaterialIntPropertySetter.h"
#include "util/ShaderAnimator.h"
#include "util/StateMachineLoopChangeBhv.h"
#include "util/StateMachineRandomizeStateBhv.h"
#include "util/TimerHelper.h"
#include "util/Trajectory.h"
#include "level/LevelTheme.h"
#include "level/LevelThemeChooser.h"

namespace {
// The fold expands to one registry call per type, from left to right: add<Fade, FadeCamera>()
// registers Fade, then FadeCamera. How the types are split into calls below is only for reading. A
// type left out still compiles, so nothing at build time tells that it is missing.
template <class... T>
void add() {
  (engine::TypeRegistry::add(engine::typeOf<T>()), ...);
}
}  // namespace

// A new type that scene data should create needs its header included above and a place in one of
// these lists, or in one of the three register functions called here. There is no guard against a
// second call: every registration is simply made again, so the promise that repeats are harmless
// rests on the registry and those functions accepting them.
void registerWispTypes() {
  registerSharedKinds();
  using namespace engine;
  // The using directive lets engine types and the game's own stand in the lists without a prefix.
  // A game type at global scope with the same name as an engine type would be ambiguous here and
  // need qualifying.
  registerRenderTypes();
  add<Transform>();
  add<BoxCollider, SphereCollider, CapsuleCollider, RigidBody, Animator, AnimationController>();
  add<Canvas, RectTransform, Image, Button, Text, AudioSource, AudioListener, AudioClip>();
  add<GameManager, Joystick, GhostDisplacement, GhostBuster, EnemyFieldofView, BedManager, InputManager, HpBar,
      CamDisplacement>();
  add<CameraAutoFOV, CameraShake, LookAtCamera, LookAtTargetObject, FollowLastFramesLateUpdate, LockRotation,
      AutoRotator, DevCameraRotator, InputHelper, SwipeDetector, RigidbodyVelocityLimiter, CameraKeepsFloorInView>();
  // MainScene::build adds LevelGuide to each level from code, which needs no registration; its
  // entry here is for lookups by name. The same goes for LevelConstruction further down.
  add<LevelSaveManager, LevelLoaderAsync, LevelManagerDebugger, EndPanelBehaviour, BrisaAdapter, TutorialManager,
      TutorialType, LevelGuide>();
  add<SoundSet, SoundSignal, SoundList, SoundSignalListener, AudioBehaviour, VibrationBehaviour, SoundSetAdapter>();
  add<UpdateLabelBehaviour, ButtonPressedDisplacement, CanvasRenderMode, UIScreenFromWorldTarget>();
  add<PauseMangerBehaviour, ToggleButtonBehaviour, PauseBehaviour, UIPauseMenuReload, ToggleHideUI, SwipeDirectionAdapter>();
  add<LifecycleCallbacks, ObjectListAdapter, SharedObjectSetter, ParticlesController, ParticleSystemHelper,
      TransfomInspectorAdapter, DevCommentary, SelectParent>();
  add<DestroyOnReleaseBuild, BoxColliderGizmo, SimpleGizmo>();
  add<TimerHelper, DestroyHelper>();
  add<Trajectory, SparkArcBehaviour>();
  // The bed's glow adds its ShaderAnimator from code; this entry is what lets scene data name one
  // as well.
  add<ShaderAnimator, MaterialFloatPropertySetter, MaterialIntPropertySetter, AttachRig>();
  add<StateMachineLoopChangeBhv, StateMachineRandomizeStateBhv>();
  add<LevelDecoration, LevelDecorationPlacer, LevelConstruction, DecorationTemplate>();
  add<Fade, FadeCamera, FadeManagerBehaviour>();
  // Theme types are kept in their own function, so one added there needs no change here.
  registerThemeTypes();
  add<LevelTheme, LevelThemeChooser>();
}
