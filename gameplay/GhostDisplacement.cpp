#include "gameplay/GhostDisplacement.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
using engine::Vec3;

void GhostDisplacement::onFirstFrame() { anim->setTrigger("idle"); }
void GhostDisplacement::OnMovement() { anim->setTrigger("walk"); }
void GhostDisplacement::OnStop() { anim->setTrigger("idle"); }

void GhostDisplacement::onFrame() {
  // The ghost is moved by its transform; its body only takes part in contacts and is
  // pushed out of walls, so it must not drift on its own.
  engine::Ref<engine::RigidBody>(getComponent<engine::RigidBody>())->velocity = Vec3(0.0f);
  const Vec2 v = joyVector->get();
  const Vec3 position = transform().position();
  // Screen x is world x and screen y is world z; a zero direction keeps the facing.
  transform().lookAt(Vec3(position.x + v.x, position.y, position.z + v.y));
  transform().setPosition(position + Vec3(v.x, 0.0f, v.y) * joySpeed->get() * world().time().deltaTime() * speed->get());
}

void GhostDisplacement::EnterBody() {
  transform().lookAt(bedPos->get());
  coroutine = startRoutine(WaitToWin(kWinDelay));
}

engine::Routine GhostDisplacement::WaitToWin(float seconds) {
  co_await engine::wait::seconds(seconds);
  gameState->set(true);
  levelWin->raise();
}

void GhostDisplacement::describe(engine::TypeBuilder<GhostDisplacement>& t) {
  t.field("speed", &GhostDisplacement::speed)
      .field("joySpeed", &GhostDisplacement::joySpeed)
      .field("joyAngle", &GhostDisplacement::joyAngle)
      .field("joyVector", &GhostDisplacement::joyVector)
      .field("canHit", &GhostDisplacement::canHit)
      .field("anim", &GhostDisplacement::anim)
      .field("gameState", &GhostDisplacement::gameState)
      .field("levelWin", &GhostDisplacement::levelWin)
      .field("bedPos", &GhostDisplacement::bedPos)
      .method("OnMovement", &GhostDisplacement::OnMovement)
      .method("OnStop", &GhostDisplacement::OnStop)
      .method("EnterBody", &GhostDisplacement::EnterBody);
}
