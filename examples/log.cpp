// The log: info, warning and error lines, each naming the object it is about. Lines go to
// every installed sink (the console when there is none). A sink of your own sees them too;
// LogCapture keeps them for checks.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

// Follows a target it requires; with none assigned, each call of its callback ends at the
// first use with one error line, and the game goes on.
class Follower final : public engine::Component {
  ENGINE_COMPONENT(Follower, engine::Component)

public:
  engine::Ref<engine::Transform> target;
  int followed = 0;

  void onFrame() override {
    transform().setPosition(target->position());  // empty: the engine logs and goes on
    ++followed;
  }
};

// A sink that prints every line in its own way.
class PrefixSink final : public engine::LogSink {
public:
  void write(const engine::LogLine& line) override {
    std::printf("%s: %s\n", std::string(engine::toString(line.level)).c_str(), line.text.c_str());
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  PrefixSink console;
  engine::Log::addSink(&console);
  engine::LogCapture captured;  // adds itself, and removes itself when it goes
  engine::World world;
  auto& follower = world.createObject("Camera").addComponent<Follower>();

  // --- Update ----------------------------------------------------------------------------
  engine::Log::info("level 3 loaded");
  engine::Log::warning("no sound device", &follower);  // "[Camera] no sound device"
  world.frames(3);  // the follower's target is unassigned: one error line a frame

  // --- Show what happened ----------------------------------------------------------------
  std::printf("%zu lines, %zu of them errors; the follower followed %d times\n", captured.lines().size(),
              captured.count(engine::LogLevel::Error), follower.followed);
  if (!captured.contains("[Camera] no sound device")) return 1;
  if (captured.count(engine::LogLevel::Error) != 3 || follower.followed != 0) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Whoever adds a sink removes it before it dies.
  world.quit();
  engine::Log::removeSink(&console);
  return 0;
}
