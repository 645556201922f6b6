#include "level/LevelBuilder.h"

#include <stdexcept>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/BedManager.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "level/PhysicsLayers.h"
#include "level/ShaderEffects.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedVector2.h"
#include "shared/SharedVector3.h"
#include "shared/Signal.h"
#include "shared/SignalListener.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
Vec3 onFloor(Vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

void listen(SceneObject& holder, Signal& event, engine::EngineObject& target, const char* method) {
  auto& l = holder.addComponent<SignalListener>();
  l.event = Ref<Signal>(event);
  l.response.add(Ref<engine::EngineObject>(target), method);
}
}  // namespace

const std::vector<const char*>& LevelBuilder::sharedAssetNames() {
  static const std::vector<const char*> names = {
      "gameState",   "joySpeed",     "joyAngle",      "joyVector",   "bedPos",        "ghostDeathPos",
      "ghostWon",    "ghostFounded", "ghostCaught",   "levelFailed", "reaperSpawn",   "reaperDeath",
      "touchStarted", "touchFinished", "GhostController", "BusterController"};
  return names;
}

template <class T>
Ref<T> LevelBuilder::shared(const char* name) const {
  T* found = assets_.find<T>(name);
  if (found == nullptr) throw std::runtime_error(std::string("the main scene has no asset '") + name + "' for levels");
  return Ref<T>(found);
}

SceneObject& LevelBuilder::build(const LevelPlan& level) {
  for (const char* name : sharedAssetNames()) shared<engine::Asset>(name);
  SceneObject& root = world_.createTemplate(level.name);
  addFloor(root, level);
  for (std::size_t i = 0; i < level.walls.size(); ++i) addWall(root, level.walls[i], static_cast<int>(i));
  addGhost(root, level);
  addBed(root, level);
  for (std::size_t i = 0; i < level.busters.size(); ++i) addBuster(root, level, level.busters[i], static_cast<int>(i));
  return root;
}

void LevelBuilder::addFloor(SceneObject& root, const LevelPlan& level) {
  SceneObject& floor = world_.createTemplate("Floor");
  floor.transform().setParent(&root.transform(), false);
  floor.transform().setLocalPosition({0.0f, -0.1f, 0.0f});
  floor.addComponent<engine::BoxCollider>().size = {level.floorSize.x, 0.2f, level.floorSize.y};
}

void LevelBuilder::addWall(SceneObject& root, const WallPlan& wall, int index) {
  SceneObject& w = world_.createTemplate("Wall" + std::to_string(index));
  w.transform().setParent(&root.transform(), false);
  w.setLayer(layers::kObstacle);
  w.transform().setLocalPosition(onFloor(wall.center, wall.size.y * 0.5f));
  w.transform().setLocalEulerAngles({0.0f, wall.yaw, 0.0f});
  w.addComponent<engine::BoxCollider>().size = wall.size;
}

void LevelBuilder::addGhost(SceneObject& root, const LevelPlan& level) {
  SceneObject& ghost = world_.createTemplate("Ghost");
  ghost.transform().setParent(&root.transform(), false);
  ghost.setLayer(layers::kGhost);
  ghost.setTag("Player");
  ghost.transform().setLocalPosition(onFloor(level.ghostStart));
  auto& body = ghost.addComponent<engine::CapsuleCollider>();
  body.radius = kGhostRadius;
  body.height = kGhostHeight;
  body.center = {0.0f, kGhostHeight * 0.5f, 0.0f};
  ghost.addComponent<engine::RigidBody>();  // velocity zero, no gravity: moved by its transform
  // Whatever sets the body's velocity, the ghost never goes faster than it glides.
  ghost.addComponent<RigidbodyVelocityLimiter>().maxVelocity = level.ghostSpeed;
  auto& anim = ghost.addComponent<engine::Animator>();
  anim.setController(shared<engine::AnimationController>("GhostController").get());

  auto& speed = assets_.create<FixedFloat>(level.name + "/ghostSpeed");
  speed.setInitialValue(level.ghostSpeed);
  auto& g = ghost.addComponent<GhostDisplacement>();
  g.speed = Ref<FixedFloat>(speed);
  g.joySpeed = shared<SharedFloat>("joySpeed");
  g.joyAngle = shared<SharedFloat>("joyAngle");
  g.joyVector = shared<SharedVector2>("joyVector");
  g.anim = Ref<engine::Animator>(anim);
  g.gameState = shared<SharedBool>("gameState");
  g.levelWin = shared<Signal>("ghostWon");
  g.bedPos = shared<SharedVector3>("bedPos");
  // Steering switches the walk and idle animations; the reaper's death sends the ghost
  // into the body.
  listen(ghost, *shared<Signal>("touchStarted"), g, "OnMovement");
  listen(ghost, *shared<Signal>("touchFinished"), g, "OnStop");
  listen(ghost, *shared<Signal>("reaperDeath"), g, "EnterBody");
}

void LevelBuilder::addBed(SceneObject& root, const LevelPlan& level) {
  SceneObject& bed = world_.createTemplate("Bed");
  bed.transform().setParent(&root.transform(), false);
  bed.transform().setLocalPosition(onFloor(level.bed.position));
  bed.transform().setLocalEulerAngles({0.0f, level.bed.yaw, 0.0f});
  auto& volume = bed.addComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kBedWidth, kBedHeight, kBedLength};
  volume.center = {0.0f, kBedHeight * 0.5f, 0.0f};
  auto marker = [&](const char* name, const Vec3& local) -> engine::Transform& {
    SceneObject& m = world_.createTemplate(name);
    m.transform().setParent(&bed.transform(), false);
    m.transform().setLocalPosition(local);
    return m.transform();
  };
  auto& manager = bed.addComponent<BedManager>();
  manager.bodyPos = Ref<engine::Transform>(marker("BodyPos", level.bed.body));
  manager.ghostPos = Ref<engine::Transform>(marker("GhostPos", level.bed.ghost));
  manager.reaperPos = Ref<engine::Transform>(marker("ReaperPos", level.bed.reaper));
  manager.bedPos = shared<SharedVector3>("bedPos");
  manager.reaperSpawn = shared<Signal>("reaperSpawn");
  manager.reaperPrefab = Ref<SceneObject>(reaper_);
  shader_effects::addBedGlow(bed, assets_);
}

void LevelBuilder::addBuster(SceneObject& root, const LevelPlan& level, const BusterPlan& plan, int index) {
  const std::string name = "Buster" + std::to_string(index);
  SceneObject& buster = world_.createTemplate(name);
  buster.transform().setParent(&root.transform(), false);
  buster.setLayer(layers::kBuster);
  auto& collider = buster.addComponent<engine::CapsuleCollider>();
  collider.radius = 0.4f;
  collider.height = 1.8f;
  collider.center = {0.0f, 0.9f, 0.0f};
  auto& anim = buster.addComponent<engine::Animator>();
  anim.setController(shared<engine::AnimationController>("BusterController").get());

  auto& b = buster.addComponent<GhostBuster>();
  b.canMove = plan.patrols;
  b.speed = plan.speed;
  if (plan.patrols) {
    buster.transform().setLocalPosition(plan.spots.empty() ? Vec3(0.0f) : onFloor(plan.spots.front()));
    // Spots stay where they are while the buster walks: they are not its children.
    for (std::size_t s = 0; s < plan.spots.size(); ++s) {
      SceneObject& spot = world_.createTemplate(name + "Spot" + std::to_string(s));
      spot.transform().setParent(&root.transform(), false);
      spot.transform().setLocalPosition(onFloor(plan.spots[s]));
      b.spots.push_back(Ref<engine::Transform>(spot.transform()));
    }
  } else {
    buster.transform().setLocalPosition(onFloor(plan.position));
    buster.transform().setLocalEulerAngles({0.0f, plan.facing, 0.0f});
  }
  b.timeToRotate = plan.turnEvery;
  b.rotationAmount = plan.turnBy;
  b.anim = Ref<engine::Animator>(anim);
  b.gameState = shared<SharedBool>("gameState");
  b.ghostDeathPos = shared<SharedVector3>("ghostDeathPos");
  b.ghostFounded = shared<Signal>("ghostFounded");
  b.ghostCaught = shared<Signal>("ghostCaught");
  b.levelFail = shared<Signal>("levelFailed");
  auto& catchDelay = assets_.create<FixedFloat>(level.name + "/" + name + "/catchDelay");
  catchDelay.setInitialValue(level.catchDelay);
  b.animDur = Ref<FixedFloat>(catchDelay);
  auto& turn = assets_.create<SharedFloat>(level.name + "/" + name + "/turnDuration");
  turn.set(plan.turnDuration);
  b.rotationSpeed = Ref<SharedFloat>(turn);
  auto& face = assets_.create<SharedFloat>(level.name + "/" + name + "/lookAtSpotDuration");
  face.set(level.lookAtSpotDuration);
  b.lookAtSoptSpeed = Ref<SharedFloat>(face);

  SceneObject& hit = world_.createTemplate("HitMarker");
  hit.transform().setParent(&buster.transform(), false);
  hit.transform().setLocalPosition({0.0f, -100.0f, 0.0f});  // out of sight until the shot
  b.hitCircle = Ref<SceneObject>(hit);
  SceneObject& fx = world_.createTemplate("ShotFx");
  fx.transform().setParent(&buster.transform(), false);
  fx.transform().setLocalPosition({0.0f, 1.2f, 0.4f});
  auto& particles = fx.addComponent<engine::ParticleSystem>();
  particles.main.playOnAwake = false;  // the shot plays it
  b.fx = Ref<engine::ParticleSystem>(particles);

  auto& eyes = buster.addComponent<EnemyFieldofView>();
  eyes.ghostBuster = Ref<GhostBuster>(b);
  eyes.viewRadius = plan.vision.radius;
  eyes.viewAngle = plan.vision.angle;
  eyes.targetMask = engine::LayerMask::of(layers::kGhost);
  eyes.objstacleMask = engine::LayerMask::of(layers::kObstacle);
  // Once one buster has caught the ghost, every buster celebrates.
  listen(buster, *shared<Signal>("ghostCaught"), b, "BustersWin");
  shader_effects::addConeFlash(buster, assets_);
}
