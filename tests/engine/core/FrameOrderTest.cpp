// The order of one frame is a contract that every part of the game relies on; this table
// is its documentation.
#include <gtest/gtest.h>

#include "engine/core/UpdateOrder.h"
#include "engine/routine/Routine.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::RecordingInput;
using testing_support::RecordingService;

// Adds one more journal entry to those of Recorder, a note for each resumption of a routine, so
// the table can place routines among the phases.
class Ticker final : public Recorder {
  ENGINE_COMPONENT(Ticker, Recorder)

public:
  void onFirstFrame() override {
    Recorder::onFirstFrame();
    // The call runs loop() up to its first wait at once. Nothing is noted in frame 1, and the
    // first "routine" entry belongs to frame 2.
    startRoutine(loop());
  }
  Routine loop() {
    for (;;) {
      // Hands control back once per frame; without this wait the endless loop would never return
      // to the frame.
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
  // Set before the first frame, because the service's entries are expected from frame 1 on.
  world.service<RecordingService>().journal = &journal;
  // Before the world's first frame a new component is not yet created, so the fields set below are
  // in place when "T.create" is written.
  auto& ticker = world.createObject("T").addComponent<Ticker>();
  ticker.journal = &journal;
  ticker.label = "T";

  struct Expected {
    const char* when;
    Journal calls;
  };
  // A step is due once game time reaches a further multiple of 0.02 s. Frame n ends at n/60 s, so
  // frames 2 to 6 each pass one multiple, while frame 7 at 0.1167 s falls short of 0.12.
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
  // All rows share one world whose time runs on, so a row holds only at its own position: removing
  // or swapping rows shifts the physics steps.
  for (const auto& row : table) {
    journal.clear();
    world.frame();
    EXPECT_EQ(journal, row.calls) << row.when;
  }

  journal.clear();
  // The request alone calls nothing on the ticker; its last two callbacks come in the frame below.
  world.destroy(ticker.object());
  world.frame();
  EXPECT_EQ(journal.back(), "service.endOfFrame");
  // Takes the last three entries, so the journal must hold at least that many; the earlier phases
  // are left out of this check.
  const Journal tail(journal.end() - 3, journal.end());
  EXPECT_EQ(tail, (Journal{"T.disable", "T.destroy", "service.endOfFrame"}))
      << "destruction at the end of the frame: disabled, then destroyed";
}

// Reads this frame's input, as the joystick does; components of the default order, as the
// ghost, steer by what it published.
class InputReader final : public Recorder {
  ENGINE_COMPONENT(InputReader, Recorder)

public:
  // This constant alone sets the reader apart from Recorder. It moves the physics, frame and
  // late-frame calls forward, but not the first-frame call.
  static constexpr int kUpdateOrder = update_order::kInput;
};

template <class T>
void addRecorder(World& world, Journal& journal, const char* label) {
  // Creation waits until this guard leaves scope, which matters once the world has run a frame, as
  // addComponent would otherwise call onCreate before the journal is set.
  World::DeferCreation fieldsFirst(world);  // so that onCreate already writes to the journal
  auto& r = world.createObject(label).addComponent<T>();
  r.journal = &journal;
  r.label = label;
}

TEST(FrameOrder, LowerUpdateOrdersRunFirstAndEqualOnesInTheOrderTheyStarted) {
  Journal journal;
  World world;
  // The ghost is listed before the joystick, and still runs after it.
  addRecorder<Recorder>(world, journal, "Ghost");
  addRecorder<InputReader>(world, journal, "Joystick");

  struct Expected {
    const char* when;
    Journal calls;
  };
  // A component gets physics only after its first frame. Taps and Camera are therefore missing
  // from the physics calls of frame 2 and join them in frame 3.
  const std::vector<Expected> table = {
      {"frame 1: first frames in the order of enabling, then the joystick before the ghost",
       {"Ghost.create", "Ghost.enable", "Joystick.create", "Joystick.enable", "Ghost.firstFrame",
        "Joystick.firstFrame", "Joystick.frame", "Ghost.frame", "Joystick.lateFrame", "Ghost.lateFrame"}},
      {"frame 2: the tap counter and the camera, made after frame 1, start; the tap counter reads input "
       "before the ghost, the camera comes after it",
       {"Joystick.physics", "Ghost.physics", "Taps.firstFrame", "Camera.firstFrame", "Joystick.frame", "Taps.frame",
        "Ghost.frame", "Camera.frame", "Joystick.lateFrame", "Taps.lateFrame", "Ghost.lateFrame", "Camera.lateFrame"}},
      {"frame 3: physics steps in the same order",
       {"Joystick.physics", "Taps.physics", "Ghost.physics", "Camera.physics", "Joystick.frame", "Taps.frame",
        "Ghost.frame", "Camera.frame", "Joystick.lateFrame", "Taps.lateFrame", "Ghost.lateFrame", "Camera.lateFrame"}},
  };
  for (const auto& row : table) {
    world.frame();
    EXPECT_EQ(journal, row.calls) << row.when;
    // Cleared after the comparison, not before the frame, so that the first row also covers what
    // was recorded while the two components were being added.
    journal.clear();
    // Comparing addresses works only because row is a reference into the table; a copy would never
    // match the first element.
    if (&row == &table.front()) {
      addRecorder<InputReader>(world, journal, "Taps");
      addRecorder<Recorder>(world, journal, "Camera");
      // The world is already running, so both were created and enabled inside addRecorder. Those
      // entries are dropped to let row 2 start with the frame itself.
      journal.clear();
    }
  }
}

TEST(FrameOrder, EveryCreationOfTheSceneComesBeforeAnyFirstFrame) {
  Journal journal;
  World world;
  for (const char* name : {"A", "B"}) {
    // No guard is needed here: with no frame run yet, creation waits for the frame below, after
    // the journal and label are set.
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
  // Brings the component through creation and its first frame, so that quitting meets a started
  // one.
  world.frame();
  journal.clear();
  world.quit();
  // The exact match also shows that quitting by itself neither disables nor destroys the
  // component.
  EXPECT_EQ(journal, (Journal{"A.quit"}));
}

}  // namespace
}  // namespace engine
