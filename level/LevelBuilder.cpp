/*
 * Builds a level's tree of template objects from a LevelPlan. Control goes from buildRoot, which
 * makes the root and its theme, to fill, which hangs the floor, walls, ghost, bed, busters and
 * decorations under that root. The ghost and the busters come ready made from the scene data
 * pieces and are then adjusted, while the rest is put together here from bare templates and
 * components. References set by hand must be in place before bindShared or requireBound looks at a
 * component. Errors leave as exceptions, so the add methods have no result to check.
 */
#include "level/LevelBuilder.h"

#include <stdexcept>

#include "engine/binding/NameBinding.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "gameplay/BedManager.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "level/JsonFileReader.h"
#include "level/LevelDecorationPlacer.h"
#include "level/LevelTheme.h"
#include "level/PhysicsLayers.h"
#include "level/ShaderEffects.h"
#include "shared/FixedFloat.h"
#include "shared/SharedFloat.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Plans hold floor points as two numbers, so the second one becomes z and not height: (3, 5) with
// y 1.5 gives (3, 1.5, 5).
Vec3 onFloor(Vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

// Throws instead of returning null, so callers write to the result straight away. The exception is
// a plain runtime_error, not a BuildError, and carries no problem list.
template <class T>
T& required(SceneObject& piece) {
  T* found = piece.getComponent<T>();
  if (found == nullptr)
    throw std::runtime_error("the level piece '" + piece.name() + "' has no " + engine::typeOf<T>().name);
  return *found;
}
}  // namespace

// The base class is initialised before the member, so the first problem's text is read while
// `found` is still whole; the move empties it only afterwards. what() tells only that first
// problem, and a handler that wants them all reads `problems`.
LevelBuilder::BuildError::BuildError(std::vector<engine::LoadProblem> found)
    : std::runtime_error(found.empty() ? "a level piece did not load" : found.front().text()), problems(std::move(found)) {}

// Checks twice: first for faults met while binding by name, then for references that are still
// unbound afterwards. Only the first of either kind is named in the exception.
void LevelBuilder::bindShared(engine::Component& component) const {
  const auto faults = engine::bindAssetsByName(component, assets_);
  if (!faults.empty())
    throw std::runtime_error(component.typeInfo().name + "." + faults.front().field + " " + faults.front().what);
  const auto unbound = engine::unboundAssetReferences(component);
  if (!unbound.empty())
    throw std::runtime_error("the main scene has no asset '" + unbound.front() + "' for levels (" +
                             component.typeInfo().name + "." + unbound.front() + ")");
}

// Binds nothing itself, unlike bindShared. The problem names the pieces' file, not the level's,
// since the binding comes from there.
void LevelBuilder::requireBound(const engine::Component& component) const {
  const auto unbound = engine::unboundAssetReferences(component);
  if (!unbound.empty())
    throw BuildError({{pieces_.file(), "",
                       component.object().name() + "'s " + component.typeInfo().name + "." + unbound.front() +
                           " is bound to no asset (the level piece names none, or the main scene has no asset '" +
                           unbound.front() + "')"}});
}

SceneObject& LevelBuilder::build(const LevelPlan& level) {
  SceneObject& root = buildRoot(level);
  fill(root, level);
  return root;
}

// A plan with an empty theme name gets no LevelTheme component at all.
SceneObject& LevelBuilder::buildRoot(const LevelPlan& level) {
  SceneObject& root = world_.createTemplate(level.name);
  if (!level.theme.empty()) addTheme(root, level);
  return root;
}

// Nothing here looks for earlier children, so a second call on the same root would add a second
// set. An exception part way leaves the objects added so far under the root.
void LevelBuilder::fill(SceneObject& root, const LevelPlan& level) {
  addFloor(root, level);
  for (std::size_t i = 0; i < level.walls.size(); ++i) addWall(root, level.walls[i], static_cast<int>(i));
  addGhost(root, level);
  addBed(root, level);
  for (std::size_t i = 0; i < level.busters.size(); ++i) addBuster(root, level, level.busters[i], static_cast<int>(i));
  addDecorations(root, level);
}

void LevelBuilder::addTheme(SceneObject& root, const LevelPlan& level) {
  auto* theme = assets_.find<ThemeData>(level.theme);
  if (theme == nullptr) {
    std::string names;
    // The store holds assets of many types, so the cast picks out the themes, whose names are
    // joined as "A, B" for the message.
    for (const engine::Asset* asset : assets_.all())
      if (dynamic_cast<const ThemeData*>(asset) != nullptr) names += (names.empty() ? "" : ", ") + asset->name();
    throw BuildError({{level.file, "/theme",
                       "no theme named \"" + JsonFileReader::printable(level.theme) + "\" in the main scene (its themes: " +
                           (names.empty() ? std::string("none") : names) + ")"}});
  }
  root.addComponent<LevelTheme>().theme = theme;
}

void LevelBuilder::addFloor(SceneObject& root, const LevelPlan& level) {
  SceneObject& floor = world_.createTemplate("Floor");
  floor.transform().setParent(&root.transform(), false);
  // The slab is 0.2 thick, so with its centre at -0.1 its top lies at height 0, the level at which
  // onFloor puts things by default.
  floor.transform().setLocalPosition({0.0f, -0.1f, 0.0f});
  floor.addComponent<engine::BoxCollider>().size = {level.floorSize.x, 0.2f, level.floorSize.y};
}

void LevelBuilder::addWall(SceneObject& root, const WallPlan& wall, int index) {
  SceneObject& w = world_.createTemplate("Wall" + std::to_string(index));
  w.transform().setParent(&root.transform(), false);
  // The busters' eyes take this layer as their obstacles (see addBuster), so the two must change
  // together.
  w.setLayer(layers::kObstacle);
  // Lifted by half its height so that it stands on the floor: a wall 3 high has its centre at 1.5
  // and reaches from 0 to 3.
  w.transform().setLocalPosition(onFloor(wall.center, wall.size.y * 0.5f));
  w.transform().setLocalEulerAngles({0.0f, wall.yaw, 0.0f});
  w.addComponent<engine::BoxCollider>().size = wall.size;
}

// Never hands back a missing piece: when the data does not load, the problems collected by make go
// into the BuildError.
SceneObject& LevelBuilder::piece(const char* name, SceneObject& root) {
  std::vector<engine::LoadProblem> problems;
  SceneObject* made = pieces_.make(name, world_, assets_, &root, problems);
  if (made == nullptr) throw BuildError(std::move(problems));
  return *made;
}

void LevelBuilder::addGhost(SceneObject& root, const LevelPlan& level) {
  SceneObject& ghost = piece(LevelPieces::kGhost, root);
  // This is the layer that the busters' eyes look for as their target.
  ghost.setLayer(layers::kGhost);
  ghost.setTag("Player");
  ghost.transform().setLocalPosition(onFloor(level.ghostStart));
  auto& body = ghost.addComponent<engine::CapsuleCollider>();
  body.radius = kGhostRadius;
  body.height = kGhostHeight;
  // The centre at 0.6, half of 1.2, puts the capsule's lower end at the ghost's own position on
  // the floor.
  body.center = {0.0f, kGhostHeight * 0.5f, 0.0f};
  // Whatever sets the body's velocity, the ghost never goes faster than it glides.
  required<RigidbodyVelocityLimiter>(ghost).maxVelocity = level.ghostSpeed;

  auto& speed = assets_.create<FixedFloat>(level.name + "/ghostSpeed");
  speed.setInitialValue(level.ghostSpeed);
  auto& g = required<GhostDisplacement>(ghost);
  g.speed = Ref<FixedFloat>(speed);
  // Comes after `speed` is set, because a reference still unbound here stops the build.
  requireBound(g);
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
  // Markers are children of the bed, so their offsets are in the bed's own space and turn with its
  // yaw.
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
  manager.reaperPrefab = Ref<SceneObject>(reaper_);
  // Must follow the references set above, since it binds by name those still unset and throws when
  // one finds no asset.
  bindShared(manager);
  shader_effects::addBedGlow(bed, assets_);
}

void LevelBuilder::addBuster(SceneObject& root, const LevelPlan& level, const BusterPlan& plan, int index) {
  const std::string name = "Buster" + std::to_string(index);
  SceneObject& buster = piece(LevelPieces::kBuster, root);
  // Renamed before anything is checked, so that errors from required and requireBound say which
  // buster they mean, such as "Buster2".
  buster.setName(name);
  buster.setLayer(layers::kBuster);

  auto& b = required<GhostBuster>(buster);
  b.canMove = plan.patrols;
  b.speed = plan.speed;
  if (plan.patrols) {
    // A patrol begins on its first spot; a plan without spots puts the buster at the root's
    // origin.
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
  // Each buster has assets of its own, named like "Attic/Buster0/catchDelay", so one buster's
  // timing can differ from the next one's.
  auto& catchDelay = assets_.create<FixedFloat>(level.name + "/" + name + "/catchDelay");
  catchDelay.setInitialValue(level.catchDelayOf(plan));
  b.animDur = Ref<FixedFloat>(catchDelay);
  auto& turn = assets_.create<SharedFloat>(level.name + "/" + name + "/turnDuration");
  turn.set(plan.turnDuration);
  b.rotationSpeed = Ref<SharedFloat>(turn);
  auto& face = assets_.create<SharedFloat>(level.name + "/" + name + "/lookAtSpotDuration");
  face.set(level.lookAtSpotDurationOf(plan));
  b.lookAtSoptSpeed = Ref<SharedFloat>(face);
  requireBound(b);

  auto& eyes = required<EnemyFieldofView>(buster);
  eyes.viewRadius = plan.vision.radius;
  eyes.viewAngle = plan.vision.angle;
  // These masks match the layers given in addGhost and addWall; a ghost or wall moved to another
  // layer would no longer be in them.
  eyes.targetMask = engine::LayerMask::of(layers::kGhost);
  eyes.objstacleMask = engine::LayerMask::of(layers::kObstacle);
}

// Adds nothing when the plan has neither decorations nor a count. When fill runs from
// LevelConstruction::buildOnce, the placer is on the root only after that call, so placeOnce must
// come later.
void LevelBuilder::addDecorations(SceneObject& root, const LevelPlan& level) {
  // A level read with its decorations placed shows them as read; one from the level list
  // gets them when it is first played.
  if (!level.decorations.empty()) LevelDecorationPlacer::addTo(world_, root, level.decorations);
  else if (level.decorationCount > 0) root.addComponent<LevelDecorationPlacer>().setPlan(level);
}
