#pragma once
// Test helpers: a component that writes every engine callback it gets into a shared
// journal, and a service that does the same for the frame's service hooks.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder, engine::Component)

public:
  Journal* journal = nullptr;
  std::string label = "R";
  // Where recorders without a journal of their own write (clones: the pointer is not a
  // designer field, so it is not copied).
  static inline Journal* fallback = nullptr;

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onFirstFrame() override { note("firstFrame"); }
  void onFrame() override { note("frame"); }
  void onLateFrame() override { note("lateFrame"); }
  void onPhysicsStep() override { note("physics"); }
  void onDestroy() override { note("destroy"); }
  void onQuit() override { note("quit"); }

  void note(const std::string& what) const {
    Journal* j = journal != nullptr ? journal : fallback;
    if (j != nullptr) j->push_back(label + "." + what);
  }

  static void describe(engine::TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
};

class RecordingService final : public engine::WorldService {
public:
  explicit RecordingService(engine::World&) {}
  Journal* journal = nullptr;
  void onPhysicsStep(float) override { note("service.physics"); }
  void onAnimate() override { note("service.animate"); }
  void onRender() override { note("service.render"); }
  void onEndOfFrame() override { note("service.endOfFrame"); }

private:
  void note(const char* what) const {
    if (journal != nullptr) journal->push_back(what);
  }
};

class RecordingInput final : public engine::InputBackend {
public:
  Journal* journal = nullptr;
  void poll(engine::InputState& state, double) override {
    state.beginFrame();
    if (journal != nullptr) journal->push_back("input");
  }
};

}  // namespace testing_support
