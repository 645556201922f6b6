/*
 * Runs a particle system's clock, emission and motion. Each simulate() step moves the live
 * particles, then cuts its time at loop ends and hands each piece to emitBetween(), which turns
 * the rate and the bursts into calls of emit() and spawn(). Of the flags, playing_ spans the whole
 * run, emitting_ ends earlier on a system that does not loop, and paused_ lies over both.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/random/EffectsRandom.h"
#include "engine/render/ParticleService.h"

namespace engine {

namespace {
constexpr double kMinDuration = 0.05;
constexpr float kTwoPi = 6.2831853f;
const Vec3 kGravity{0.0f, -9.81f, 0.0f};
// Allows rounding in the running fraction, so that 60 frames of 1/60 s at 10 a second
// make exactly 10 particles.
constexpr double kFractionMargin = 1e-6;
}  // namespace

double ParticleSystem::duration() const {
  // The lower bound keeps a zero or negative duration from making loops in simulate() that use up
  // no time.
  return std::max(static_cast<double>(main.duration), kMinDuration);
}

void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0;
  rateFraction_ = 0.0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::pause() {
  // Pausing an idle system would leave the flag set, and the next play() would only clear it
  // instead of starting.
  if (isAlive()) paused_ = true;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || !(dt > 0.0f)) return;
  age(dt);
  if (playing_ && emitting_) {
    const double d = duration();
    double remaining = static_cast<double>(dt);
    // Each turn ends at the end of a loop or of the step; a step far longer than a loop
    // runs at most this many loops.
    for (int turns = 0; turns < 10000 && remaining > 0.0; ++turns) {
      // With a duration of 1, a time of 0.9 and a step of 0.3, the first turn emits for [0.9, 1.0)
      // and the second for [0, 0.2).
      if (time_ + remaining < d) {
        emitBetween(time_, time_ + remaining);
        time_ += remaining;
        break;
      }
      emitBetween(time_, d);
      remaining -= d - time_;
      if (main.looping) {
        time_ = 0.0;
      } else {
        time_ = d;
        emitting_ = false;
        break;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float dt) {
  Vec3 fall = kGravity * main.gravityModifier * dt;
  // Local particles keep their velocity in the system's axes, so gravity, given in world axes, is
  // turned into them.
  if (main.simulationSpace == ParticleSpace::Local && main.gravityModifier != 0.0f)
    fall = transform().inverseTransformDirection(fall);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    p.velocity += fall;
    p.position += p.velocity * dt;
    return false;
  });
}

void ParticleSystem::emitBetween(double from, double to) {
  if (!emission.enabled) return;
  if (emission.rateOverTime > 0.0f) {
    // A rate of 20 over 0.12 s adds 2.4: two are emitted and 0.4 carries over. The margin may
    // leave the fraction slightly below zero, which later steps make up.
    rateFraction_ += static_cast<double>(emission.rateOverTime) * (to - from);
    const double whole = std::floor(rateFraction_ + kFractionMargin);
    rateFraction_ -= whole;
    emit(static_cast<int>(whole));
  }
  const double d = duration();
  for (const ParticleBurst& b : emission.bursts) {
    const int cycles = std::max(b.cycles, 1);
    const double interval = std::max(static_cast<double>(b.interval), 1e-4);
    for (int k = 0; k < cycles; ++k) {
      // In a loop of 1 s, a burst at 0 with 3 cycles 0.5 s apart fires at 0 and 0.5; the one at
      // 1.0 is dropped. The half-open range keeps a burst on a boundary from firing twice.
      const double at = static_cast<double>(b.time) + interval * k;
      if (at >= d || at >= to) break;
      if (at >= from) emit(b.count);
    }
  }
}

void ParticleSystem::spawn() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  p.lifetime = std::max(main.startLifetime.pick(), 0.0f);
  const float speed = main.startSpeed.pick();
  p.size = main.startSize.pick();
  p.color = main.startColor.pick();

  Vec3 position{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  switch (shape.shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Cone: {
      // Uniform over the disc; the tilt grows toward the rim.
      const float u = std::sqrt(EffectsRandom::value());
      const float a = EffectsRandom::range(0.0f, kTwoPi);
      const float c = std::cos(a);
      const float s = std::sin(a);
      position = Vec3{c, s, 0.0f} * (shape.radius * u);
      const float tilt = shape.angle * kDeg2Rad * u;
      direction = {std::sin(tilt) * c, std::sin(tilt) * s, std::cos(tilt)};
      break;
    }
    case ParticleShape::Sphere: {
      const float z = EffectsRandom::range(-1.0f, 1.0f);
      const float a = EffectsRandom::range(0.0f, kTwoPi);
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {r * std::cos(a), r * std::sin(a), z};
      // The cube root spreads births evenly through the volume: a draw of 0.125 gives half the
      // radius, which encloses an eighth of the ball.
      position = direction * (shape.radius * std::cbrt(EffectsRandom::value()));
      break;
    }
  }
  // Converted once, at birth, so moving the object later does not drag world-space particles
  // along.
  if (main.simulationSpace == ParticleSpace::World) {
    position = transform().transformPoint(position);
    direction = transform().transformDirection(direction);
  }
  p.position = position;
  p.velocity = direction * speed;
  particles_.push_back(p);
  ++totalEmitted_;
}

void ParticleSystem::onEnable() {
  world().service<ParticleService>().add(*this);
  if (main.playOnAwake) play();
}

void ParticleSystem::onDisable() {
  world().service<ParticleService>().remove(*this);
  stop(/*clearParticles=*/true);
}

}  // namespace engine
