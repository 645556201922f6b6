/*
 * Drives a buster through onFrame, which either patrols or counts down to the next turn. Tweens do
 * the turning, and their callbacks clear the flags that hold back another turn. GhostFounded ends
 * both behaviours by setting ghostBusted, then starts a routine that leads to GhostCaught and the
 * loss signals. Spots and currentSpot are shared by the walk and the turns, so the index has to
 * stay within the list.
 */
#include "gameplay/GhostBuster.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/guides/Guides.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

using engine::Vec3;

void GhostBuster::onFirstFrame() {
  timeRemaining = timeToRotate;
  // Turns add up from the yaw the object has in the scene.
  currentRotation = transform().localEulerAngles().y;
  if (!canMove) return;
  if (spots.size() < 2) {
    // A patrol needs somewhere to go back to. Rather than stop the level, the buster keeps
    // its post and turns like a standing one; level checks report such data up front.
    engine::Log::error("a patrolling buster needs at least two spots; it stands and turns instead", this);
    canMove = false;
    return;
  }
  // The index starts at 1, so the walk first heads for the second spot; the check above makes sure
  // there is one.
  transform().lookAt(spots[static_cast<std::size_t>(currentSpot)]->position());
  anim->setTrigger("walk");
}

void GhostBuster::onFrame() {
  if (ghostBusted) return;
  const float dt = world().time().deltaTime();
  if (canMove) {
    patrol(dt);
    return;
  }
  // While a turn plays the timer stands still, so timeToRotate is the pause between turns and
  // excludes the turn itself.
  if (isRotating) return;
  if (timeRemaining > 0.0f) timeRemaining -= dt;
  else Rotate();
}

void GhostBuster::patrol(float dt) {
  const Vec3 spot = spots[static_cast<std::size_t>(currentSpot)]->position();
  const Vec3 position = transform().position();
  const Vec3 toSpot = spot - position;
  const float distance = glm::length(toSpot);
  // Standing exactly on the spot gives no direction, and dividing by the zero distance would spoil
  // the position.
  if (distance > 0.0f) {
    // Never past the spot: with long frames a full step could jump over the arrival
    // distance again and again and the buster would never arrive.
    const float step = std::min(speed * dt, distance);
    transform().setPosition(position + toSpot / distance * step);
  }
  // Arrival is tested after the move, so the next spot is chosen in the same frame.
  if (glm::distance(transform().position(), spot) < 0.1f) {
    const int old = currentSpot;
    currentSpot += orderToMove;
    if (currentSpot < 0 || currentSpot >= static_cast<int>(spots.size())) {
      // Past either end the index steps back from the old spot and the direction flips. With three
      // spots, 2 + 1 = 3 is out, so it becomes 1 with order -1; later 0 - 1 = -1 is out, so it
      // becomes 1 with order 1.
      currentSpot = old - orderToMove;
      orderToMove = -orderToMove;
    }
    // A turn still playing is left to finish instead of being restarted.
    if (!isLookAtAnimationPlaying) LookAtSpot();
  }
}

void GhostBuster::Rotate() {
  isRotating = true;
  // Adds to the last target yaw, not to the measured one, so small tween errors do not build up
  // over many turns.
  currentRotation += rotationAmount;
  auto& tweens = world().service<engine::Tweens>();
  tweens.killAll(transform());
  tweens.rotateTo(transform(), {0.0f, currentRotation, 0.0f}, rotationSpeed->get())
      .setOwner(*this)
      .onComplete([this] { OnRotationEnd(); });
}

void GhostBuster::OnRotationEnd() {
  // Keeps the yaw from growing without limit while facing the same way: 450 becomes 90, and -450
  // becomes -90 because fmod keeps the sign.
  currentRotation = std::fmod(currentRotation, 360.0f);
  isRotating = false;
  timeRemaining = timeToRotate;
}

void GhostBuster::LookAtSpot() {
  auto& tweens = world().service<engine::Tweens>();
  tweens.killAll(transform());
  tweens.lookAt(transform(), spots[static_cast<std::size_t>(currentSpot)]->position(), lookAtSoptSpeed->get())
      .setOwner(*this)
      .onStart([this] { isLookAtAnimationPlaying = true; })
      .onComplete([this] { isLookAtAnimationPlaying = false; });
}

void GhostBuster::GhostFounded(Vec3 ghostPosition) {
  // A turn still running would go on rotating the buster away from the ghost after the lookAt
  // below.
  world().service<engine::Tweens>().killAll(transform());
  const Vec3 position = transform().position();
  // The point halfway between the two: a buster at (0, 0, 0) and a ghost at (4, 0, 2) give (2, 0,
  // 1).
  ghostDeathPos->set(position + (ghostPosition - position) * 0.5f);
  transform().lookAt(ghostPosition);
  hitCircle->transform().setPosition(ghostPosition + Vec3(0.0f, 0.5f, 0.0f));
  anim->setTrigger("shoot");
  // Set before the signal is raised, so a listener that asks hasShot already gets true; from here
  // on onFrame returns at once.
  ghostBusted = true;
  ghostFounded->raise();
  fx->play();
  coroutine = startRoutine(WaitToKill(animDur->get()));
}

engine::Routine GhostBuster::WaitToKill(float seconds) {
  co_await engine::wait::seconds(seconds);
  GhostCaught();
}

void GhostBuster::GhostCaught() {
  fx->stop();
  // The result is stored before the signals go out, so a listener that reads gameState finds the
  // loss.
  gameState->set(false);
  ghostCaught->raise();
  levelFail->raise();
}

void GhostBuster::BustersWin() {
  anim->setTrigger("win");
  canMove = false;
}

void GhostBuster::onDrawGuides(engine::Guides& guides) const {
  if (!canMove) return;
  guides.setColor({1.0f, 0.78f, 0.2f, 1.0f});
  const engine::Transform* previous = nullptr;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const engine::Transform* spot = spots[i].get();
    // An empty entry is skipped and the line joins its neighbours, while the labels keep the real
    // list indices.
    if (spot == nullptr) continue;
    if (previous != nullptr) guides.line(previous->position(), spot->position());
    guides.wireSphere(spot->position(), kSpotGuideRadius);
    guides.label(spot->position(), object().name() + " spot " + std::to_string(i));
    previous = spot;
  }
}

void GhostBuster::describe(engine::TypeBuilder<GhostBuster>& t) {
  t.field("canMove", &GhostBuster::canMove)
      .field("speed", &GhostBuster::speed)
      .field("spots", &GhostBuster::spots)
      .field("timeToRotate", &GhostBuster::timeToRotate)
      .field("rotationAmount", &GhostBuster::rotationAmount)
      .field("anim", &GhostBuster::anim)
      .field("gameState", &GhostBuster::gameState)
      .field("ghostDeathPos", &GhostBuster::ghostDeathPos)
      .field("ghostFounded", &GhostBuster::ghostFounded)
      .field("ghostCaught", &GhostBuster::ghostCaught)
      .field("levelFail", &GhostBuster::levelFail)
      .field("animDur", &GhostBuster::animDur)
      .field("hitCircle", &GhostBuster::hitCircle)
      .field("fx", &GhostBuster::fx)
      .field("timeRemaining", &GhostBuster::timeRemaining)
      .field("currentRotation", &GhostBuster::currentRotation)
      .field("currentSpot", &GhostBuster::currentSpot)
      .field("orderToMove", &GhostBuster::orderToMove)
      .field("ghostBusted", &GhostBuster::ghostBusted)
      .field("isRotating", &GhostBuster::isRotating)
      .field("isLookAtAnimationPlaying", &GhostBuster::isLookAtAnimationPlaying)
      .field("rotationSpeed", &GhostBuster::rotationSpeed)
      .field("lookAtSoptSpeed", &GhostBuster::lookAtSoptSpeed)
      .method("GhostFounded", &GhostBuster::GhostFounded)
      .method("GhostCaught", &GhostBuster::GhostCaught)
      .method("BustersWin", &GhostBuster::BustersWin);
}
