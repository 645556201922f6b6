// The order of one frame is a contract that every part of the game relies on; this table
// is its documentation.
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::RecordingInput;
using testing_support::RecordingService;

class Ticker final : public Recorder {
  ENGINE_COMPONENT(Ticker, Recorder)

public:
  void onFirstFrame() override {
    Recorder::onFirstFrame();
    startRoutine(loop());
  }
  Routine loop() {
    for (;;) {
      co_await wait::nextFrame();
      note("routine");
    }
  }
};

TEST(FrameOrder, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  Journal journal;
  World world;  // fixed 1/60 s frames; physics steps every 0.02 s of game time
  RecordingInput input;
  input.journal = &journal;
  world.setInputBackend(&input);
  world.service<RecordingService>().journal = &journal;
  auto& ticker = world.createObject("T").addComponent<Ticker>();
  ticker.journal = &journal;
  ticker.label = "T";

  struct Expected {
    const char* when;
    Journal calls;
  };
  const std::vector<Expected> table = {
      {"frame 1: creation at the scene start, no physics step yet (1/60 < 0.02)",
       {"T.create", "T.enable", "input", "T.firstFrame", "T.frame", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 2: 2/60 s of game time reach the first 0.02 s step",
       {"input", "T.physics", "service.physics", "T.frame", "T.routine", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 3: 3/60 = 0.05 s, the second step",
       {"input", "T.physics", "service.physics", "T.frame", "T.routine", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 4: 0.0667 s, the third step",
       {"input", "T.physics", "service.physics", "T.frame", "T.routine", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 5: 0.0833 s, the fourth step (due at 0.08)",
       {"input", "T.physics", "service.physics", "T.frame", "T.routine", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 6: 0.1 s, the fifth step",
       {"input", "T.physics", "service.physics", "T.frame", "T.routine", "service.animate", "T.lateFrame",
        "service.render", "service.endOfFrame"}},
      {"frame 7: 0.1167 s, no step is due (the sixth comes at 0.12)",
       {"input", "T.frame", "T.routine", "service.animate", "T.lateFrame", "service.render",
        "service.endOfFrame"}},
  };
  for (const auto& row : table) {
    journal.clear();
    world.frame();
    EXPECT_EQ(journal, row.calls) << row.when;
  }

  journal.clear();
  world.destroy(ticker.object());
  world.frame();
  EXPECT_EQ(journal.back(), "service.endOfFrame");
  const Journal tail(journal.end() - 3, journal.end());
  EXPECT_EQ(tail, (Journal{"T.disable", "T.destroy", "service.endOfFrame"}))
      << "destruction at the end of the frame: disabled, then destroyed";
}

TEST(FrameOrder, EveryCreationOfTheSceneComesBeforeAnyFirstFrame) {
  Journal journal;
  World world;
  for (const char* name : {"A", "B"}) {
    auto& r = world.createObject(name).addComponent<Recorder>();
    r.journal = &journal;
    r.label = name;
  }
  world.frame();
  EXPECT_EQ(journal, (Journal{"A.create", "A.enable", "B.create", "B.enable", "A.firstFrame", "B.firstFrame",
                              "A.frame", "B.frame", "A.lateFrame", "B.lateFrame"}));
}

TEST(FrameOrder, QuitCallsEveryLiveComponent) {
  Journal journal;
  World world;
  auto& r = world.createObject("A").addComponent<Recorder>();
  r.journal = &journal;
  r.label = "A";
  world.frame();
  journal.clear();
  world.quit();
  EXPECT_EQ(journal, (Journal{"A.quit"}));
}

}  // namespace
}  // namespace engine
