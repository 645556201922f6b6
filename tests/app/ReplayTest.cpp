// Replays: a session recorded where the host hands its input to the game, on an uneven
// clock and with a resize, plays again headless to the same trace, frame for frame; a
// broken replay stops the run with its place and touches nobody's preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/RecordingScreen.h"
#include "app/GameData.h"
#include "app/GameHost.h"
#include "app/HeadlessGame.h"
#include "app/ReplayRecorder.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/time/Clock.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::TempFolder;

// Opened as binary, so that two files are compared byte for byte with no change of line endings.
std::string readText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<LevelEntry> shippedLevels(const GameData& data) {
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(data.readLevels(levels, problems));
  return levels;
}

TEST(Replay, ARecordedSessionOnAnUnevenClockPlaysAgainToTheSameTrace) {
  // Portrait to landscape, and two changes between a tall and a wider screen. One case asks for a
  // level; the others leave it to the saved progress, which the recording must then carry.
  const struct {
    engine::Vec2 screen;
    engine::Vec2 resizedTo;
    std::optional<int> level;
  } cases[] = {
      {{390, 844}, {844, 390}, std::nullopt},
      {{1080, 2340}, {768, 1024}, 1},
      {{768, 1024}, {1080, 2340}, std::nullopt},
  };
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  for (const auto& c : cases) {
    TempFolder dir;
    const std::string where = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
    {
      // Progress from earlier play, which the replay must start from too.
      engine::FilePreferences prefs(dir.file("prefs.json"));
      prefs.setInt("LevelIndex", 2);
      prefs.setInt("LevelIndexPlayed", 3);
      ASSERT_TRUE(prefs.save());
    }
    HeadlessOptions o;
    o.prefsFile = dir.file("prefs.json");
    o.screenWidth = c.screen.x;
    o.screenHeight = c.screen.y;
    o.level = c.level;
    // Set here and also given to the recorder below, so the replay draws the same random numbers.
    o.seed = 977;
    o.traceFile = dir.file("played.jsonl");
    o.traceState = true;
    std::string replay;
    long frames = 0;
    {
      // A screen that draws, as the window's and the page's do, with the progress file of
      // the options.
      RecordingScreen screen(false, RecordingScreen::Prefs::FromOptions);
      HostOptions ho;
      ho.game = o;
      GameHost played(screen, ho);
      ReplayRecorder recorder(played.world(), o.level, *o.seed);
      ASSERT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
      engine::ScriptedInput& finger = played.game().input();
      // The recorder sits between the finger and the world: it reads from the finger and becomes
      // the backend that the world polls, so what it writes down is what the game received. It is
      // put in before the first frame, since a frame it missed would shift the whole replay.
      recorder.listenTo(&finger);
      played.world().setInputBackend(&recorder);
      auto* clock = dynamic_cast<engine::FixedStepClock*>(&played.world().clock());
      // The uneven times are set by hand on the clock, which works only if the host runs on a
      // fixed step clock.
      ASSERT_NE(clock, nullptr);
      const engine::Vec2 s = c.screen;
      // Down, a drag that steers the ghost, a press and release inside one frame, a resize
      // while the finger is down, and a tap.
      finger.pressAt(40, s * engine::Vec2(0.5f, 0.2f));
      // A move every third frame, from 41 to 158. The last is at 0.736 of the width and 0.318 of
      // the height, so the finger drifts right and along the other axis.
      for (std::uint64_t f = 41; f < 160; f += 3)
        finger.moveAt(f, s * engine::Vec2(0.5f + 0.002f * float(f - 40), 0.2f + 0.001f * float(f - 40)));
      // From here on positions are fractions of the new screen, because the resize comes before
      // frame 200.
      finger.releaseAt(200, c.resizedTo * engine::Vec2(0.6f, 0.3f));
      finger.pressAt(230, c.resizedTo * engine::Vec2(0.3f, 0.3f));
      finger.releaseAt(230, c.resizedTo * engine::Vec2(0.35f, 0.3f));
      finger.tap(c.resizedTo * engine::Vec2(0.5f, 0.5f), 260);
      // The step is 0.1 on the counts 0, 97, 194 and 291. On the others (frames * 7) % 5 runs
      // through 0, 2, 4, 1, 3, which gives steps between 0.004 and 0.0564 seconds.
      for (frames = 0; frames < 320; ++frames) {
        // Frame times a busy phone gives: short, long, and one at the real clock's cap.
        clock->setStep(frames % 97 == 0 ? 0.1f : 0.004f + 0.0131f * float((frames * 7) % 5));
        // The count begins at 0, so the new size is set just before the 181st frame, between the
        // press at 40 and the release at 200.
        if (frames == 180) finger.setScreenSize(c.resizedTo);
        played.frame();
      }
      replay = recorder.text();
      played.finish(stderr);
    }
    {
      std::ofstream f(dir.file("replay.json"));
      f << replay;
    }
    const std::string prefsBefore = readText(dir.file("prefs.json"));
    // Level, seed and screen size are left unset on purpose: they have to come from the replay, or
    // the traces will differ. The state lines are turned on as in the recording, since the files
    // are compared whole.
    HeadlessOptions r;
    r.headless = true;
    r.scriptFile = dir.file("replay.json");
    r.prefsFile.clear();
    r.traceFile = dir.file("replayed.jsonl");
    r.traceState = true;
    {
      HeadlessGame game(r);
      ASSERT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started) << where;
      // No number of frames is given, so the run has to end by itself where the recording does.
      game.run();
      game.quit();
    }
    const std::string played = readText(dir.file("played.jsonl"));
    const std::string replayed = readText(dir.file("replayed.jsonl"));
    // Two empty traces would be equal as well. These checks make sure that the session was really
    // touched and ran to its 320th frame.
    EXPECT_NE(played.find("\"touchStarted\""), std::string::npos) << where;
    EXPECT_NE(played.find("\"frame\":320,"), std::string::npos) << where;
    EXPECT_EQ(replayed.find("\"frame\":321,"), std::string::npos) << where << ": as many frames as were recorded";
    EXPECT_EQ(played, replayed) << where << "\n" << replay;
    EXPECT_EQ(readText(dir.file("prefs.json")), prefsBefore) << where << ": a replay keeps its progress in memory";
  }
}

TEST(Replay, ARecordingStopsAtItsLimitWithOneWarningAndTheGameGoesOn) {
  engine::LogCapture log;
  engine::World world;
  ReplayRecorder recorder(world, 0, 1);
  engine::InputState state;
  // Polled directly without a game, 50 times past the limit. The count must stay at the limit, and
  // the 50 extra polls may bring only one warning between them.
  for (std::uint64_t f = 0; f < ReplayRecorder::kMaxFrames + 50; ++f) recorder.poll(state, 0.016 * static_cast<double>(f));
  EXPECT_EQ(recorder.frames(), ReplayRecorder::kMaxFrames);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "replay: the recording stops"), 1U);
}

TEST(Replay, ABrokenReplayStopsTheRunWithItsPlaceAndTouchesNoPreferences) {
  // Each text has one fault, and the message must give its place in the JSON or the entry's name.
  // 1e-50 is above zero as a double but becomes 0 as a float, so it is no use as a frame time or
  // as a screen size. Frames are counted from 1 in words and from 0 in places: /frames/2 is frame
  // 3.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"frames":[0.016,0.02,0],"actions":[]})", "/frames/2: frame 3 needs a time"},
      {R"({"frames":[0.016,"fast"],"actions":[]})", "/frames/1"},
      {R"({"frames":[1e-50],"actions":[]})", "/frames/0"},
      {R"({"screen":[1080,1e-50],"actions":[]})", "/screen"},
      {R"({"screen":[1080],"actions":[]})", "/screen"},
      {R"({"level":-1,"actions":[]})", "/level"},
      {R"({"seed":1.5,"actions":[]})", "/seed"},
      {R"({"prefs":{"LevelIndex":"two"},"actions":[]})", "/prefs/LevelIndex"},
      {R"({"frames":[0.016]})", "needs \"actions\""},
      {R"({"actions":[],"speed":2})", "unknown entry \"speed\""},
      {R"({"actions":[{"frame":2,"down":[1,1]},{"frame":3,"screen":[0,5]}]})", "action 1 at /actions/1/screen"},
      {R"({"actions":[{"frame":2,"move":[1e9,1]}]})", "/actions/0/move/0"},
  };
  const GameData data = GameData::locate("");
  const std::vector<LevelEntry> levels = shippedLevels(data);
  for (const auto& c : cases) {
    TempFolder dir;
    {
      std::ofstream f(dir.file("replay.json"));
      f << c.text;
    }
    HeadlessOptions o;
    o.headless = true;
    o.scriptFile = dir.file("replay.json");
    // Names a file that does not exist yet, so that finding it afterwards would show that the
    // refused run wrote preferences.
    o.prefsFile = dir.file("prefs.json");
    std::FILE* err = std::tmpfile();
    {
      HeadlessGame game(o);
      EXPECT_EQ(game.start(levels, data.sceneFile, err), HeadlessGame::StartResult::BadScript) << c.text;
    }
    std::rewind(err);
    char text[512] = {};
    // Reads at most 511 bytes, which has to be enough for both the script's file name and the
    // place of the fault.
    const std::size_t n = std::fread(text, 1, sizeof text - 1, err);
    std::fclose(err);
    const std::string message(text, n);
    EXPECT_NE(message.find(o.scriptFile), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    EXPECT_FALSE(fs::exists(o.prefsFile)) << c.text;
  }
}

}  // namespace
