#pragma once
// A particle system: emits particles while playing and moves them until their lifetime
// runs out. The particle service advances every enabled system once a frame, in scaled game
// time, among the frame's animation (time scale 0 freezes them). A ParticleSystemRenderer
// on the same object draws them.
//
//   auto& ps = obj.addComponent<ParticleSystem>();
//   ps.main.startColor.setConstant({1, 0.5f, 0, 1});
//   ps.emission.rateOverTime = 20;
//   ps.emission.bursts.push_back({0.0f, 50});
//   ps.play();  ps.stop();  ps.clear();
//
// States:
// - play() starts a stopped system from the start of its loop (particles still alive stay);
//   on a playing system it does nothing; on a paused one it resumes.
// - stop() ends emission at once and isPlaying() turns false at once; the live particles
//   go on until their lifetime ends (isAlive() stays true until then). stop(true) also
//   clears them.
// - A system that does not loop stops emitting at the end of its duration and stays
//   "playing" until its last particle has died, then stops by itself.
// - pause() freezes emission and particles; play() resumes.
// - clear() removes the live particles and changes nothing else.
// - With playOnAwake, the system plays each time it is enabled; disabling it stops it and
//   clears its particles.
//
// Emission within one step of dt seconds: the live particles age and move first, then the
// rate adds rateOverTime * dt to a running fraction and emits its whole part, and every
// burst due in [time, time + dt) fires. Random start values come from the engine's shared
// generator (Random), so a seeded run replays the same particles.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleEmissionModule.h"
#include "engine/render/ParticleMainModule.h"
#include "engine/render/ParticleShapeModule.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem, Component)

public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;

  void play();
  void stop(bool clearParticles = false);
  void pause();
  void clear();
  // Emits `count` particles now, playing or not (up to maxParticles live).
  void emit(int count);
  // Advances by dt seconds (what the service does every frame).
  void simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current loop.
  float time() const { return static_cast<float>(time_); }
  // Particles emitted since the system was made (for tests and counters).
  long long totalEmitted() const { return totalEmitted_; }

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<ParticleSystem>& t) {
    t.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape);
  }

private:
  void age(float dt);
  void emitBetween(double from, double to);
  void spawn();
  double duration() const;

  std::vector<Particle> particles_;
  double time_ = 0.0;
  double rateFraction_ = 0.0;
  long long totalEmitted_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
};

}  // namespace engine
