/*
 * Plays a level by turning what the bot sees into pointer actions, one decision per frame.
 * beforeFrame() picks up a new level, updates the buster forecasts and then acts by phase:
 * steering towards the bed, or tapping once the ghost has arrived there. While steering, plan()
 * makes a path timed on the world clock and steer() turns it into a finger position on the
 * joystick. The forecasts saved with each plan are compared with the busters as seen later, and a
 * mismatch leads to a new plan. Nearly all state belongs to one level and is reset by takeLevel().
 */
#include "bot/Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bot/DangerMap.h"
#include "bot/SpaceTimePlanner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/Tweens.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "level/PhysicsLayers.h"
#include "shared/SharedObject.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Floor positions are 2D throughout this class: x stays x, world z becomes y, and height is
// dropped.
Vec2 flat(const Vec3& v) { return {v.x, v.z}; }
// Brings an angle into the range above -180 up to 180. fmod leaves less than a full turn, so one
// correction is enough: 350 gives -10 and -190 gives 170.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
// How near the ghost's centre must come to the bed's trigger for its body to be in it
// beyond doubt (the capsule's radius less what tracking the plan may miss by).
constexpr float kGoalReachShare = 0.55f;
// Cells nearer the bed than the ghost's radius and this may already touch its volume.
constexpr float kTouchMargin = 0.2f;
// How strongly the finger pulls the ghost back onto its plan, per second.
constexpr float kTrackingGain = 6.0f;
// Taps the reaper fight may take at most (a closing tap for its tutorial and 15 hits).
constexpr int kMaxTaps = 40;
// Deviation-triggered plans come at most this often.
constexpr double kMinReplan = 0.1;
}  // namespace

Autoplayer::Autoplayer(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input, PlanSettings settings)
    : world_(world), assets_(assets), input_(input), settings_(settings) {
  const Vec2 screen = input_.screenSize();
  // The screen size is read here once for the anchor, so it must be set on the input before the
  // bot is made. A 1080 x 2340 screen gives (540, 585).
  anchor_ = {screen.x * 0.5f, screen.y * 0.25f};
  finger_ = anchor_;
}

bool Autoplayer::lost() const {
  for (const BusterForecast& b : busters_)
    if (b.hasShot()) return true;
  return false;
}

bool Autoplayer::won() const {
  const BedManager* bed = bed_.get();
  const SharedBool* state = gameState_.get();
  return bed != nullptr && state != nullptr && bed->ghostArrived() && state->get() && !lost();
}

Vec2 Autoplayer::ghostPosition() const {
  const GhostDisplacement* g = ghost_.get();
  return g != nullptr ? flat(g->transform().position()) : Vec2(0.0f);
}

// Clears everything from the previous level before looking anything up, so an early return leaves
// no old grid or busters behind. The plan count and planning times carry on across levels.
void Autoplayer::takeLevel(engine::SceneObject& level) {
  level_ = engine::Ref<engine::SceneObject>(level);
  phase_ = Phase::Steering;
  path_.clear();
  // A negative time means that no plan exists yet, which makes the first one due at once.
  planTime_ = -1.0;
  down_ = tapDown_ = false;
  taps_ = 0;
  busters_.clear();
  walls_.clear();
  occluders_.clear();
  grid_.reset();

  ghost_ = engine::Ref<GhostDisplacement>(level.getComponentInChildren<GhostDisplacement>());
  bed_ = engine::Ref<BedManager>(level.getComponentInChildren<BedManager>());
  joystick_ = engine::Ref<Joystick>(world_.findObjectOfType<Joystick>());
  fightInput_ = engine::Ref<InputManager>(world_.findObjectOfType<InputManager>());
  gameState_ = engine::Ref<SharedBool>(assets_.find<SharedBool>("gameState"));
  if (!ghost_ || !bed_) return;  // nothing to play: status says so

  GhostDisplacement& ghost = *ghost_.get();
  if (const FixedFloat* speed = ghost.speed.get()) {
    const Joystick* stick = joystick_.get();
    // The handle's centre can go only RADIUS - SMALL_RADIUS from the middle, so full strength is
    // never reached: radii of 64 and 32 would give 0.5.
    const float maxStrength = stick != nullptr && stick->RADIUS > 0.0f ? (stick->RADIUS - stick->SMALL_RADIUS) / stick->RADIUS : 0.5f;
    topSpeed_ = speed->get() * maxStrength;
  }
  if (const auto* body = ghost.getComponent<engine::CapsuleCollider>()) {
    const Vec3 s = ghost.transform().lossyScale();
    settings_.ghostRadius = body->radius * std::max(std::abs(s.x), std::abs(s.z));
  }

  // Walls: solid boxes of the obstacle layer. Those reaching the floor hide what is
  // behind them from the busters' eyes, which look along the floor.
  const engine::BoxCollider* floor = nullptr;
  float floorArea = 0.0f;
  for (engine::BoxCollider* box : level.getComponentsInChildren<engine::BoxCollider>()) {
    if (box->isTrigger || !box->enabled()) continue;
    const engine::Aabb bounds = box->worldBounds();
    if (box->layer() == layers::kObstacle) {
      // A wall must overlap the heights 0 to 1.2, an occluder must span height 0. A box from 0.5
      // to 1 thus stops the ghost but hides nothing.
      if (bounds.max.y > 0.0f && bounds.min.y < 1.2f) walls_.push_back(WallBox::fromCollider(*box));
      if (bounds.min.y <= 1e-3f && bounds.max.y >= -1e-3f) occluders_.push_back(WallBox::fromCollider(*box));
      continue;
    }
    const float area = (bounds.max.x - bounds.min.x) * (bounds.max.z - bounds.min.z);
    // The floor is the largest solid box outside the obstacle layer whose top is at or below
    // height 0, give or take a millimetre.
    if (bounds.max.y <= 1e-3f && area > floorArea) {
      floor = box;
      floorArea = area;
    }
  }

  BedManager& bed = *bed_.get();
  const engine::BoxCollider* trigger = nullptr;
  for (engine::BoxCollider* box : bed.object().getComponents<engine::BoxCollider>())
    if (box->isTrigger) trigger = box;
  const WallBox goal = trigger != nullptr ? WallBox::fromCollider(*trigger)
                                          : WallBox(flat(bed.transform().position()), {0.5f, 0.5f}, {1, 0}, {0, 1});
  bedCenter_ = goal.center();
  fightSpot_ = bed.ghostPos ? flat(bed.ghostPos->position()) : bedCenter_;

  const WallBox ground = floor != nullptr ? WallBox::fromCollider(*floor) : WallBox({0.0f, 0.0f}, {20.0f, 20.0f}, {1, 0}, {0, 1});
  grid_ = std::make_unique<FloorGrid>(ground, walls_, goal, settings_.cellSize, settings_.ghostRadius, settings_.wallDistance,
                                      settings_.ghostRadius * kGoalReachShare, settings_.ghostRadius + kTouchMargin);

  const engine::Tweens* tweens = world_.findService<engine::Tweens>();
  const engine::Ease ease = tweens != nullptr ? tweens->defaultEase() : engine::Ease::OutQuad;
  // A level seen in the frame it was made has not had its first frame yet.
  for (GhostBuster* b : level.getComponentsInChildren<GhostBuster>())
    busters_.emplace_back(*b, b->getComponent<EnemyFieldofView>(), ease, true);
}

void Autoplayer::beforeFrame() {
  const float last = world_.time().deltaTime();
  // Without a usable last frame time, a 60th of a second stands in; plan() divides by this value.
  const float dt = last > 1e-5f ? last : 1.0f / 60.0f;
  const double now = world_.time().time();

  const auto* current = assets_.find<SharedObject>("currentLevelObject");
  engine::SceneObject* level = current != nullptr ? current->get().get() : nullptr;
  if (level == nullptr) {
    phase_ = Phase::WaitingForLevel;
    return;
  }
  if (level != level_.get()) takeLevel(*level);
  if (!ghost_ || !bed_ || !grid_) return;
  // Runs in every phase and before lost(), which reads the shots from these forecasts.
  for (BusterForecast& b : busters_) b.observe(dt);

  if (lost()) {
    phase_ = Phase::Lost;
    lift();
    return;
  }
  if (won()) {
    phase_ = Phase::Won;
    lift();
    return;
  }
  if (phase_ == Phase::Steering && bed_->ghostArrived()) phase_ = Phase::Fighting;
  if (phase_ == Phase::Fighting) {
    fight();
    return;
  }
  if (phase_ != Phase::Steering) return;

  const Joystick* stick = joystick_.get();
  if (stick != nullptr && stick->locked()) {
    // A press while the joystick is locked is lost on it: lift and press again later.
    lift();
    return;
  }
  if (!down_) {
    input_.press(anchor_);
    finger_ = anchor_;
    down_ = true;
    // The joystick sits where the finger lands: a drag in the same frame would move it.
    return;
  }
  const bool due = planTime_ < 0.0 || now - planTime_ >= static_cast<double>(settings_.replanInterval);
  // The minimum gap keeps a lasting mismatch from causing a plan every frame: at 60 frames a
  // second, about every sixth at most. The last condition covers a plan that ended short of the
  // bed.
  const bool drifted = now - planTime_ >= kMinReplan &&
                       (glm::distance(ghostPosition(), path_.positionAt(now)) > settings_.pathDeviation ||
                        forecastDrifted(now) || (!path_.reachesGoal && now > path_.endTime()));
  if (due || drifted) plan(now, dt);
  steer(now, dt);
}

bool Autoplayer::forecastDrifted(double now) const {
  if (planTime_ < 0.0 || planPoses_.size() != busters_.size()) return true;
  // Turns the plan's age into a pose index: 0.25 s at 60 poses a second is pose 15. Later ages use
  // the last pose.
  const auto k = static_cast<std::size_t>(std::max(0L, std::lround((now - planTime_) / static_cast<double>(planDt_))));
  for (std::size_t i = 0; i < busters_.size(); ++i) {
    const std::vector<BusterPose>& poses = planPoses_[i];
    if (poses.empty()) continue;
    const BusterPose& expected = poses[std::min(k, poses.size() - 1)];
    const BusterPose seen = busters_[i].now();
    if (glm::distance(expected.position, seen.position) > settings_.busterDeviation) return true;
    // A forecast may hold two possible directions, and the nearer one counts. Wrapping matters
    // here: 170 expected and -175 seen are 15 degrees apart, not 345.
    const float off = std::min(std::abs(wrapDegrees(seen.yaw - expected.yaw)), std::abs(wrapDegrees(seen.yaw - expected.otherYaw)));
    if (off > settings_.yawDeviation) return true;
  }
  return false;
}

void Autoplayer::plan(double now, float dt) {
  const auto started = std::chrono::steady_clock::now();
  const int frames = static_cast<int>(std::ceil((settings_.horizon + settings_.fightWindow + settings_.timeMargin + 1.0f) / dt));
  std::vector<DangerMap::Watcher> watchers;
  planPoses_.clear();
  for (const BusterForecast& b : busters_) {
    watchers.push_back({b.forecast(dt, frames), b.viewRadius(), b.viewAngle()});
    // Copied now because the watchers are moved into the danger map below.
    planPoses_.push_back(watchers.back().poses);
  }
  DangerMap danger(*grid_, occluders_, std::move(watchers), dt, settings_);
  // Arrival times are asked per time bin; the spot beside the bed is one point.
  std::vector<std::int8_t> arrival(static_cast<std::size_t>(danger.binCount()), -1);
  // Remembers one answer per time bin: -1 not asked, 0 unsafe, 1 safe. The first time asked in a
  // bin decides for the whole bin.
  auto arrivalSafe = [&](float t) {
    std::int8_t& known = arrival[static_cast<std::size_t>(danger.binOf(t))];
    if (known < 0) known = danger.pointSafe(fightSpot_, t - settings_.timeStep, t + settings_.fightWindow) ? 1 : 0;
    return known == 1;
  };
  SpaceTimePlanner planner(*grid_, danger, settings_);
  SpaceTimePlanner::Result result = planner.plan(ghostPosition(), topSpeed_ * settings_.speedShare, arrivalSafe);
  path_.clear();
  // The planner counts time from the start of the plan; adding now puts the waypoints on the world
  // clock that steer() and the drift check use.
  for (const TimedPath::Waypoint& w : result.path.points()) path_.add(w.position, now + w.time);
  path_.reachesGoal = result.path.reachesGoal;
  // With no path found, a single waypoint where the ghost stands makes it hold its place until the
  // next plan.
  if (path_.empty()) path_.add(ghostPosition(), now);
  planTime_ = now;
  planDt_ = dt;
  lastExpansions_ = result.expansions;
  ++plans_;
  lastPlanMillis_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  totalPlanMillis_ += lastPlanMillis_;
  maxPlanMillis_ = std::max(maxPlanMillis_, lastPlanMillis_);
}

void Autoplayer::steer(double now, float dt) {
  const Vec2 at = ghostPosition();
  Vec2 v(0.0f);
  if (path_.reachesGoal && now >= path_.endTime()) {
    // On the last cell of the plan: straight on into the bed's volume.
    const Vec2 to = bedCenter_ - at;
    const float l = glm::length(to);
    if (l > 1e-4f) v = to / l * topSpeed_ * settings_.speedShare;
  } else {
    const Vec2 target = path_.positionAt(now + static_cast<double>(dt));
    // The plan's own velocity plus a pull towards where the ghost should be one frame from now:
    // 0.1 units off adds 0.6 units a second.
    v = path_.velocityAt(now) + (target - at) * kTrackingGain;
  }
  const float speed = glm::length(v);
  const Joystick* stick = joystick_.get();
  const float reach = stick != nullptr ? stick->RADIUS - stick->SMALL_RADIUS : 32.0f;
  Vec2 finger = anchor_;
  if (speed > 1e-3f && topSpeed_ > 0.0f) {
    // Strength is the finger's distance over the ring's radius, up to the handle's reach;
    // screen x steers world x and screen y world z.
    const float share = std::min(speed / topSpeed_, 1.0f);
    // With a reach of 32, half the top speed puts the finger 16 from the anchor. With almost no
    // speed it rests on the anchor, still pressed.
    finger = anchor_ + v / speed * (share * reach);
  }
  if (finger != finger_) input_.move(finger);
  finger_ = finger;
}

// Lifting the steering finger takes a frame of its own. After that, presses and releases
// alternate, so a tap takes two frames and the limit of 40 taps is spent in about 80.
void Autoplayer::fight() {
  if (down_) {
    lift();
    return;
  }
  const InputManager* counter = fightInput_.get();
  // Without a counter the reaper never counts as beaten, and only the tap limit ends the tapping.
  const bool beaten = counter != nullptr ? counter->hitPointsLeft() <= 0 : false;
  const Vec2 screen = input_.screenSize();
  const Vec2 spot{screen.x * 0.5f, screen.y * 0.64f};
  if (tapDown_) {
    input_.release(spot);
    tapDown_ = false;
  } else if (!beaten && taps_ < kMaxTaps) {
    input_.press(spot);
    tapDown_ = true;
    ++taps_;
  }
}

// Releases whichever press is still open, at the place where it was made or last moved to. With
// nothing down it queues nothing, so it can be called every frame.
void Autoplayer::lift() {
  if (down_) input_.release(finger_);
  if (tapDown_) {
    const Vec2 screen = input_.screenSize();
    input_.release({screen.x * 0.5f, screen.y * 0.64f});
  }
  down_ = tapDown_ = false;
}

std::string Autoplayer::status() const {
  // The order must match the Phase enum, whose value is the index.
  const char* names[] = {"waiting for a level", "steering", "fighting the reaper", "won", "lost"};
  // won() and lost() are asked afresh because phase_ changes only in beforeFrame() and would lag
  // behind after the last frame.
  const Phase phase = won() ? Phase::Won : (lost() ? Phase::Lost : phase_);
  char text[256];
  std::snprintf(text, sizeof text, "%s: plan of %zu waypoints, %.1f u%s; %d plans (last %.2f ms, %d nodes, max %.2f ms); %d taps",
                names[static_cast<int>(phase)], path_.size(), static_cast<double>(path_.length()),
                path_.reachesGoal ? " to the bed" : " (bed not yet safe)", plans_, lastPlanMillis_, lastExpansions_,
                maxPlanMillis_, taps_);
  if (level_ && (!ghost_ || !bed_)) return std::string("the level has no ghost or no bed; nothing to play");
  return text;
}
