#pragma once
// The whole game headless: the main scene from its data file and levels described in
// code, on the fixed-step clock, with a scripted pointer and a trace of every shared event
// raised. Tests play through the same input path a player uses.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/binding/Trace.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "level/MainScene.h"

namespace testing_support {

inline std::string sourcePath(const std::string& relative) {
  const char* root = std::getenv("WISP_SOURCE_DIR");
  return std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/" + relative;
}

struct RaisedEvent {
  std::uint64_t frame;
  std::string name;
};

class EventTrace final : public engine::TraceSink {
public:
  explicit EventTrace(engine::World& world) : world_(world) { engine::Trace::setSink(this); }
  ~EventTrace() override { engine::Trace::setSink(nullptr); }
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;

  void raised(std::string_view name, const nlohmann::json*) override {
    events.push_back({world_.time().frameCount(), std::string(name)});
  }
  std::size_t count(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& e : events)
      if (e.name == name) ++n;
    return n;
  }
  // The frame of the first raise of `name` at or after `from`, or 0.
  std::uint64_t first(const std::string& name, std::uint64_t from = 0) const {
    for (const auto& e : events)
      if (e.name == name && e.frame >= from) return e.frame;
    return 0;
  }
  // Position of the first raise of `name` in the trace, or -1.
  int indexOf(const std::string& name, int from = 0) const {
    for (auto i = static_cast<std::size_t>(from < 0 ? 0 : from); i < events.size(); ++i)
      if (events[i].name == name) return static_cast<int>(i);
    return -1;
  }
  std::vector<RaisedEvent> events;

private:
  engine::World& world_;
};

struct GameFixture {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  engine::LogCapture log;
  EventTrace trace{world};
  std::vector<engine::LoadProblem> problems;
  bool built = false;

  // `prefs`, when given, is the store the scene meets from its creation (a file reopened,
  // stored switches); otherwise the world's own.
  explicit GameFixture(const std::vector<LevelEntry>& levels, engine::Preferences* prefs = nullptr,
                       engine::Vec2 screen = {1080.0f, 2340.0f}) {
    input.setScreenSize(screen);
    world.setInputBackend(&input);
    if (prefs != nullptr) world.setPreferences(prefs);
    built = MainScene::build(world, assets, sourcePath("data/scenes/main.json"), levels, problems);
  }

  // Frames until `name` is raised (counting from now), or -1 after `limit` frames.
  int framesUntil(const std::string& name, int limit = 2000) {
    const std::size_t before = trace.count(name);
    for (int i = 1; i <= limit; ++i) {
      world.frame();
      if (trace.count(name) > before) return i;
    }
    return -1;
  }
  void tap(engine::Vec2 at = {540.0f, 1500.0f}) {
    input.press(at);
    world.frame();
    input.release(at);
    world.frame();
  }
  engine::SceneObject* level() const;
  engine::SceneObject& find(const std::string& path) const;
};

}  // namespace testing_support
