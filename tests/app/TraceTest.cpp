// The trace of a headless run: the state lines, the preferences writes, lines that survive a
// killed run, and where --until stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/TraceWriter.h"
#include "app/UntilEvent.h"
#include "engine/analytics/ProgressionLog.h"
#include "engine/log/Log.h"
#include "support/TempFolder.h"
#include "support/TraceLines.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::readTrace;
using testing_support::TempFolder;

// One level: a buster that patrols two spots and one that stands and turns.
void writeLevels(const TempFolder& dir) {
  // Each stream is a temporary that closes at the end of its statement, so the file is complete
  // before a game reads it. The tests rely on the order of the busters: 0 patrols, 1 stands.
  std::ofstream(dir.file("levels.json")) << R"({"levels": [{"file": "two.json"}]})";
  std::ofstream(dir.file("two.json")) << R"({"name": "two", "floor": [8, 12], "ghost": {"start": [0, -5]},
    "bed": {"position": [0, 5]},
    "busters": [{"patrol": [[-3, 0], [3, 0]], "vision": {"radius": 1, "angle": 30}},
                {"stand": [3, 3], "facing": 90, "turn": {"every": 0.5, "by": 90, "duration": 0.25},
                 "vision": {"radius": 1, "angle": 30}}]})";
}

// Runs the game for `frames` frames (or until --until) and returns the trace.
std::vector<json> run(HeadlessOptions o, const TempFolder& dir, long frames) {
  // The options are a copy, so the changes here do not reach the caller.
  o.headless = true;
  o.traceFile = dir.file("trace.jsonl");
  // Progress goes into the test's own folder unless the caller named a file, so each test starts
  // without saved progress.
  if (o.prefsFile.empty()) o.prefsFile = dir.file("prefs.json");
  const GameData data = GameData::locate(o.levelsDir);
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  EXPECT_TRUE(data.readLevels(levels, problems));
  {
    // The game lives only in this block: it has quit and is destroyed before the trace is read.
    HeadlessGame game(o);
    EXPECT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
    // The event is looked for after whole frames, so the frame that raises it is still run to its
    // end.
    for (long f = 0; f < frames && !game.untilReached(); ++f) game.runFrame();
    game.quit();
  }
  return readTrace(o.traceFile);
}

TEST(Trace, StateLinesCarryFacingsTargetsAndTheSharedValues) {
  TempFolder dir;
  writeLevels(dir);
  // The finger goes down at (540, 400) and moves 100 to the right with no change in height. That
  // is why the joystick vector below is 1 in x and the ghost's yaw is 90.
  std::ofstream(dir.file("script.json")) << R"([{"frame": 10, "down": [540, 400]}, {"frame": 11, "move": [640, 400]}])";
  HeadlessOptions o;
  o.levelsDir = dir.path.string();
  o.scriptFile = dir.file("script.json");
  o.traceState = true;
  const std::vector<json> trace = run(o, dir, 60);
  std::vector<json> states;
  // Only state lines have a "busters" entry, so this separates them from the lines for events. One
  // is expected for each of the 60 frames.
  for (const json& l : trace)
    if (l.contains("busters")) states.push_back(l);
  ASSERT_EQ(states.size(), 60U);
  const json& last = states.back();
  ASSERT_TRUE(last.contains("ghost")) << last.dump();
  // Steered right: the ghost faces +x.
  EXPECT_NEAR(last["ghost"]["yaw"].get<double>(), 90.0, 1.0) << last.dump();
  EXPECT_EQ(last["ghost"]["at"].size(), 3U);
  ASSERT_EQ(last["busters"].size(), 2U);
  const json& patrol = last["busters"][0];
  const json& stand = last["busters"][1];
  // The two kinds of buster carry different entries: a patrol the spot it is heading for, a
  // standing one the facing it is turning to. Neither may carry the other's.
  EXPECT_TRUE(patrol.contains("spot") && !patrol.contains("turnTo")) << patrol.dump();
  EXPECT_TRUE(stand.contains("turnTo") && !stand.contains("spot")) << stand.dump();
  for (const json& b : last["busters"]) {
    EXPECT_GE(b["yaw"].get<double>(), 0.0);
    EXPECT_LT(b["yaw"].get<double>(), 360.0);
  }
  // The standing buster turned at least once in the second.
  bool turned = false;
  // It starts facing 90 and turns by 90 every half second, so within the 60 frames its target must
  // have left 90. All frames are searched, because a later turn could bring the target round
  // again.
  for (const json& s : states) turned = turned || std::abs(s["busters"][1]["turnTo"].get<double>() - 90.0) > 1.0;
  EXPECT_TRUE(turned);
  const json& shared = last["shared"];
  EXPECT_GT(shared["joySpeed"].get<double>(), 0.0);
  EXPECT_NEAR(shared["joyVector"][0].get<double>(), 1.0, 1e-3);
  EXPECT_EQ(shared["gameState"], false);
  EXPECT_EQ(shared["currentLevel"], 0);
  EXPECT_EQ(shared["levelsPlayed"], 1);
}

TEST(Trace, EveryPreferencesWriteIsALine) {
  TempFolder dir;
  HeadlessOptions o;
  // The run ends at the first start of play; the 600 frames are only a limit in case it does not
  // come.
  o.until = "gameplayStart";
  const std::vector<json> trace = run(o, dir, 600);
  std::vector<json> writes;
  for (const json& l : trace)
    if (l.contains("pref")) writes.push_back(l);
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes[0]["pref"], "LevelIndex");
  EXPECT_EQ(writes[0]["value"], 0);
  // The first write is the level index 0, made in the first frame since the folder holds no saved
  // progress.
  EXPECT_EQ(writes[0]["frame"], 1);
}

TEST(Trace, LinesAreInTheFileAsSoonAsTheyAreWritten) {
  TempFolder dir;
  engine::World world;
  // The test opens the file and closes it itself after the writer is gone; the writer only borrows
  // it.
  std::FILE* out = std::fopen(dir.file("trace.jsonl").c_str(), "w");
  ASSERT_NE(out, nullptr);
  {
    TraceWriter trace(world, out);
    // A log message becomes a trace line too, which makes it the first of the three lines expected
    // below.
    engine::Log::info("before the crash");
    trace.preferenceWritten("audioON", 0);
    // A write without a value appears as null, which keeps it apart from the 0 in the line before.
    trace.preferenceWritten("TutorialAvailable", std::nullopt);
    // Read while the writer still holds the file, as after a kill.
    const std::vector<json> lines = readTrace(dir.file("trace.jsonl"));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["text"], "before the crash");
    EXPECT_EQ(lines[1]["value"], 0);
    EXPECT_TRUE(lines[2]["value"].is_null());
  }
  std::fclose(out);
}

TEST(Trace, UntilStopsAtTheRaiseItNames) {
  struct Case {
    const char* until;
    std::vector<std::pair<std::string, json>> raises;  // null: no payload
    std::size_t stopsAfter;                            // raises seen when reached; 0: never
  };
  // Only raises that match in full are counted. "touchStarted#3" passes over touchFinished and is
  // reached at the fourth raise; "requestLevel=1#2" passes over the request for 2 and is reached
  // at the third. "levelWon=1" is never reached, because that raise has no payload to compare.
  const Case cases[] = {
      {"levelWon", {{"touchStarted", nullptr}, {"levelWon", nullptr}}, 2},
      {"requestLevel=2", {{"requestLevel", 0}, {"requestLevel", 1}, {"requestLevel", 2}}, 3},
      {"requestLevel=2", {{"requestLevel", 0}, {"dataLoaded", 2}}, 0},
      {"touchStarted#3", {{"touchStarted", nullptr}, {"touchFinished", nullptr}, {"touchStarted", nullptr},
                          {"touchStarted", nullptr}}, 4},
      {"requestLevel=1#2", {{"requestLevel", 1}, {"requestLevel", 2}, {"requestLevel", 1}}, 3},
      {"levelWon=1", {{"levelWon", nullptr}}, 0},
  };
  for (const Case& c : cases) {
    UntilEvent until;
    std::string error;
    ASSERT_TRUE(UntilEvent::parse(c.until, until, error)) << error;
    std::size_t reachedAt = 0;
    for (std::size_t i = 0; i < c.raises.size(); ++i) {
      const json& payload = c.raises[i].second;
      // The event is shown each raise, even after it was reached, since its count depends on
      // seeing them all. Only the first hit is kept, as i + 1, so that 0 can stand for never.
      if (until.see(c.raises[i].first, payload.is_null() ? nullptr : &payload) && reachedAt == 0) reachedAt = i + 1;
    }
    EXPECT_EQ(reachedAt, c.stopsAfter) << c.until;
  }
}

TEST(Trace, UntilTheSecondLevelRequestStopsThereInARun) {
  TempFolder dir;
  HeadlessOptions o;
  o.autoplay = true;
  o.until = "requestLevel=1";
  // 7200 frames, two minutes at 60 a second, are only the upper limit; the named request should
  // end the run long before.
  const std::vector<json> trace = run(o, dir, 60L * 120L);
  ASSERT_FALSE(trace.empty());
  std::vector<int> requests;
  for (const json& l : trace)
    if (l.value("event", "") == "requestLevel") requests.push_back(l["value"].get<int>());
  // The request for level 0 must not stop the run, and the one for level 1 must be the last in the
  // trace.
  EXPECT_EQ(requests, (std::vector<int>{0, 1}));
}

}  // namespace

namespace {

TEST(Trace, EachProgressionEventIsALineAndGoesOnToTheAnalyticsFile) {
  TempFolder dir;
  HeadlessOptions o;
  o.autoplay = true;
  // The second start of play comes after the bot has won the first level, so the run holds a
  // start, a complete and another start.
  o.until = "gameplayStart#2";
  o.analyticsFile = dir.file("analytics.jsonl");
  const std::vector<json> trace = run(o, dir, 3000);
  std::vector<std::pair<std::string, std::string>> traced;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (!trace[i].contains("analytics")) continue;
    traced.emplace_back(trace[i]["analytics"], trace[i]["name"]);
    EXPECT_EQ(trace[i]["score"], 0);
    // In the frame of the event it answers, after it.
    std::size_t answered = i;
    // Goes back from the analytics line to the nearest start or win above it. That line must be of
    // the matching kind and from the same frame, so an event reported late or ahead of its cause
    // fails.
    while (answered > 0 && !(trace[answered].value("event", "") == "gameplayStart" ||
                             trace[answered].value("event", "") == "levelWon"))
      --answered;
    EXPECT_EQ(trace[answered]["event"], traced.back().first == "start" ? "gameplayStart" : "levelWon");
    EXPECT_EQ(trace[answered]["frame"], trace[i]["frame"]);
  }
  const std::vector<std::pair<std::string, std::string>> expected{
      {"start", "Level 000"}, {"complete", "Level 000"}, {"start", "Level 001"}};
  EXPECT_EQ(traced, expected);
  // The file is read back with the engine's own reader and must hold the same three events in the
  // same order. All belong to one session, since they come from a single run.
  const auto records = engine::readProgressionLog(o.analyticsFile);
  ASSERT_EQ(records.size(), 3U);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(engine::progressionStatusKey(records[i].status), expected[i].first);
    EXPECT_EQ(records[i].name, expected[i].second);
    EXPECT_EQ(records[i].session, records[0].session);
  }
}

TEST(Trace, AnAnalyticsFileThatCannotBeWrittenStopsTheRunAtTheStart) {
  TempFolder dir;
  HeadlessOptions o;
  o.headless = true;
  // The parent folder does not exist, so the file cannot be opened. The start has to report this
  // before any frame is run, with the same result as for a broken script.
  o.analyticsFile = dir.file("missing-folder/analytics.jsonl");
  const GameData data = GameData::locate("");
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems));
  o.prefsFile = dir.file("prefs.json");
  HeadlessGame game(o);
  EXPECT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::BadScript);
}

}  // namespace
