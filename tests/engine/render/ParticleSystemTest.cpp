/*
 * Checks emission, playback state and motion of a particle system by stepping a world with fixed
 * frames and counting particles. The fixture turns off automatic play and the steady rate and
 * makes particles live long, so a test sees only the emission it asks for. Most tests set their
 * values, run one frame to start the scene, then call play() or emit() and compare counts after a
 * known number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// Frames are 1/60 s (the default fixed clock). The system is built before the scene
// starts and plays from the first frame only when told to.
class ParticleTest : public ::testing::Test {
protected:
  World world;
  ParticleSystem& ps = world.createObject("Sparks").addComponent<ParticleSystem>();

  void SetUp() override {
    ps.main.playOnAwake = false;
    // At 60 frames a second this is 6000 frames, far more than the tests that keep it run, so
    // their live count equals the total emitted since the last clear.
    ps.main.startLifetime = ParticleRange::constant(100.0f);  // nothing dies unless a test says so
    ps.emission.rateOverTime = 0.0f;
  }
};

TEST_F(ParticleTest, RateOverTimeEmitsItsWholeShareEachFrame) {
  ps.emission.rateOverTime = 10.0f;
  world.frame();
  ps.play();
  // Frames add to those of the earlier steps and expected is a running total: after 5, 6, 60 and
  // 120 frames the counts are 0, 1, 10 and 20. Each frame earns a sixth of a particle, so the
  // fraction must carry over between frames.
  struct Step {
    int frames;
    int expected;
  };
  // 10 a second: one every 6 frames.
  for (const Step& s : {Step{5, 0}, Step{1, 1}, Step{54, 10}, Step{60, 20}}) {
    world.frames(s.frames);
    EXPECT_EQ(ps.particleCount(), s.expected) << "after " << s.frames << " more frames";
  }
}

TEST_F(ParticleTest, BurstsFireOnceEachLoopAtTheirTimeWithTheirRepeats) {
  ps.main.duration = 1.0f;
  ps.main.looping = true;
  // The values are time, count, number of firings and the gap between them. Nothing dies here, so
  // the live count adds up: 5, then 5 + 3 = 8, 8 + 3 = 11, and 11 + 5 = 16 when the loop restarts.
  ps.emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.25f}};  // 0.5 s: 3, and 3 more at 0.75 s
  world.frame();
  ps.play();
  world.frame();
  EXPECT_EQ(ps.particleCount(), 5) << "the burst at 0 fires in the first step";
  world.frames(29);  // 30 frames: 0.5 s reached
  EXPECT_EQ(ps.particleCount(), 8);
  world.frames(15);  // 0.75 s
  EXPECT_EQ(ps.particleCount(), 11);
  world.frames(15);  // 1.0 s: the second loop starts with its burst at 0
  EXPECT_EQ(ps.particleCount(), 16);
  EXPECT_EQ(ps.totalEmitted(), 16);
}

TEST_F(ParticleTest, StopEndsEmissionAtOnceWhileTheLiveParticlesFinish) {
  ps.emission.rateOverTime = 60.0f;  // one a frame
  // Half a second is 30 frames, so none of the ten particles can die during the first ten frames.
  ps.main.startLifetime = ParticleRange::constant(0.5f);
  world.frame();
  ps.play();
  world.frames(10);
  EXPECT_EQ(ps.particleCount(), 10);
  EXPECT_TRUE(ps.isPlaying());

  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isAlive()) << "particles remain";
  world.frame();
  EXPECT_EQ(ps.particleCount(), 10) << "no new particle, none dead yet";
  // With the frame above this makes 31 frames since the stop, which takes even the youngest
  // particle past its 30 frames.
  world.frames(30);  // every particle is older than 0.5 s
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());

  // Playing again starts from the beginning of the loop.
  ps.play();
  world.frame();
  EXPECT_EQ(ps.particleCount(), 1);
  // With the flag set the particles go within the call itself, with no frame needed.
  ps.stop(/*clearParticles=*/true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, ClearRemovesParticlesAndLeavesPlayingAsItWas) {
  ps.emission.rateOverTime = 60.0f;
  world.frame();
  ps.play();
  world.frames(5);
  ps.clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());
  world.frame();
  EXPECT_EQ(ps.particleCount(), 1);
  ps.play();  // already playing: nothing changes
  // Five frames before the clear and one after give 6/60 = 0.1 s. Had clear() or the second play()
  // restarted the loop, the time would be shorter.
  EXPECT_NEAR(ps.time(), 6.0f / 60.0f, 1e-4f);
}

TEST_F(ParticleTest, AOneShotSystemStopsEmittingAtItsEndAndStopsWhenItsLastParticleDies) {
  ps.main.looping = false;
  ps.main.duration = 0.5f;
  ps.main.startLifetime = ParticleRange::constant(0.25f);
  ps.emission.bursts = {{0.0f, 4}};
  ps.emission.rateOverTime = 6.0f;  // three in half a second
  world.frame();
  ps.play();
  world.frames(30);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
  // Four from the burst and 6 * 0.5 = 3 from the rate make 7.
  EXPECT_EQ(ps.totalEmitted(), 7);
  // A particle born at the very end lives 0.25 s, or 15 frames, so 16 frames outlast it and the
  // system can stop by itself.
  world.frames(16);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  world.frames(60);
  EXPECT_EQ(ps.totalEmitted(), 7);
}

TEST_F(ParticleTest, PlayOnAwakeAndDisablingAndTimeScale) {
  ParticleSystem& awake = world.createObject("Awake").addComponent<ParticleSystem>();
  // playOnAwake keeps its default here, unlike in the fixture's system, so the first frame both
  // starts this one and emits one particle.
  awake.emission.rateOverTime = 60.0f;
  world.frame();
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_EQ(awake.particleCount(), 1);

  world.time().setTimeScale(0.0f);
  world.frames(10);
  EXPECT_EQ(awake.particleCount(), 1) << "frozen in scaled time";
  world.time().setTimeScale(1.0f);

  // Deactivating stops the system and removes its particles at once; no frame runs before the
  // checks.
  awake.object().setActive(false);
  EXPECT_FALSE(awake.isPlaying());
  EXPECT_EQ(awake.particleCount(), 0);
  awake.object().setActive(true);
  EXPECT_TRUE(awake.isPlaying()) << "plays again on enable";

  awake.pause();
  const int before = awake.particleCount();
  world.frames(5);
  EXPECT_EQ(awake.particleCount(), before);
  EXPECT_TRUE(awake.isPaused());
  awake.play();
  world.frame();
  // play() after a pause resumes: the count goes on from where it was, and one frame at 60 a
  // second adds one.
  EXPECT_EQ(awake.particleCount(), before + 1);
}

TEST_F(ParticleTest, StartValuesAndColoursReplayWithTheSameSeed) {
  ps.main.startColor = ParticleStartColor::among({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  ps.main.startSpeed = ParticleRange::between(1.0f, 3.0f);
  ps.main.maxParticles = 50;
  world.frame();
  // The order inside matters. Clearing first frees all 50 places, since a full system would have
  // no room for the second run, and seeding just before emit() makes both runs draw the same
  // numbers. The particles come back by value, so the second run cannot alter the first result.
  auto run = [&] {
    ps.clear();
    Random::seed(7);
    ps.emit(80);
    return ps.particles();
  };
  const std::vector<Particle> first = run();
  const std::vector<Particle> second = run();
  ASSERT_EQ(first.size(), 50U) << "capped at maxParticles";
  int seen[3] = {0, 0, 0};
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].color, second[i].color);
    EXPECT_EQ(first[i].velocity, second[i].velocity);
    const float speed = glm::length(first[i].velocity);
    EXPECT_GE(speed, 1.0f - 1e-5f);
    EXPECT_LE(speed, 3.0f + 1e-5f);
    for (int c = 0; c < 3; ++c)
      if (first[i].color == ps.main.startColor.colors[static_cast<std::size_t>(c)]) ++seen[c];
  }
  // A sum of 50 means every particle has exactly one of the three listed colours, with no blends
  // between them.
  EXPECT_EQ(seen[0] + seen[1] + seen[2], 50);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);

  ps.main.startColor.setConstant({0.5f, 0.5f, 0.5f, 1});
  ps.clear();
  ps.emit(3);
  for (const Particle& p : ps.particles()) EXPECT_EQ(p.color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ParticleTest, ParticlesMoveAndFallInScaledTime) {
  // A point shape gives a known start and direction, so z shows only the start speed and y only
  // the fall.
  ps.shape.shape = ParticleShape::Point;
  ps.main.startSpeed = ParticleRange::constant(2.0f);
  ps.main.gravityModifier = 1.0f;
  world.frame();
  ps.emit(1);
  world.frames(30);
  const Particle& p = ps.particles().at(0);
  EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);  // 2 units a second along +z for 0.5 s
  // The formula gives about -1.23. The bound is loose because moving in steps of 1/60 s need not
  // match it exactly.
  EXPECT_LT(p.position.y, -1.0f);          // about 9.81 * 0.5^2 / 2
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
