// The headless game end to end, read through its trace: the bot through the first levels,
// a scripted loss and retry, progress kept across runs, a damaged preferences file, and
// bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessOptions.h"
#include "support/TempFolder.h"
#include "support/TraceLines.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::readTrace;
using testing_support::TempFolder;

std::vector<json> events(const std::vector<json>& trace, const std::string& name) {
  std::vector<json> out;
  for (const json& l : trace)
    if (l.contains("event") && l["event"] == name) out.push_back(l);
  return out;
}

// A value of the state line of `frame` ("fade", "cover"); -1 when there is none.
double stateAt(const std::vector<json>& trace, long frame, const char* what) {
  for (const json& l : trace)
    if (l.contains("busters") && l["frame"] == frame && l.contains(what)) return l[what].get<double>();
  return -1.0;
}

// Runs the game with these options until `stop` says so or `limit` frames have passed.
template <class Stop>
void play(HeadlessOptions o, Stop stop, long limit = 60L * 240L) {
  const GameData data = GameData::locate(o.levelsDir);
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems)) << problems.front().text();
  HeadlessGame game(o);
  ASSERT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  for (long f = 0; f < limit && !stop(game); ++f) game.runFrame();
  game.quit();
}

TEST(HeadlessGame, TheBotPlaysTheFirstThreeLevelsAlongTheRoads) {
  TempFolder dir;
  HeadlessOptions o;
  o.headless = true;
  o.autoplay = true;
  o.prefsFile = dir.file("prefs.json");
  o.traceFile = dir.file("trace.jsonl");
  o.traceState = true;
  // Three wins: the bot is through the third level.
  play(o, [](HeadlessGame& g) { return g.world().time().frameCount() > 60 * 40; });
  // Counting the wins from the trace file afterwards keeps the game's run untouched.
  const std::vector<json> trace = readTrace(o.traceFile);
  const auto won = events(trace, "levelWon");
  ASSERT_GE(won.size(), 3U);
  const auto requests = events(trace, "requestLevel");
  ASSERT_GE(requests.size(), 3U);
  EXPECT_EQ(requests[0]["value"], 0);
  EXPECT_EQ(requests[1]["value"], 1);
  EXPECT_EQ(requests[2]["value"], 2);
  // The loader's road: the first level is made inside the request and announced one
  // frame later; later levels take one frame more, for the old level's removal.
  const auto loaded = events(trace, "onLevelLoaded");
  EXPECT_EQ(loaded[0]["frame"].get<int>() - requests[0]["frame"].get<int>(), 1);
  EXPECT_EQ(loaded[1]["frame"].get<int>() - requests[1]["frame"].get<int>(), 2);
  // The end panel's delay: the win screen 1.5 s (90 frames) after the win.
  const auto screens = events(trace, "winScreen");
  EXPECT_EQ(screens[0]["frame"].get<int>() - won[0]["frame"].get<int>(), 90);
  EXPECT_EQ(events(trace, "unlockedNewLevel").size(), events(trace, "requestNextLevel").size());
  EXPECT_TRUE(events(trace, "ghostFounded").empty());
  // Every line is one of the three kinds, and state lines come once a frame.
  std::size_t states = 0;
  for (const json& l : trace) {
    EXPECT_TRUE(l.contains("frame") && l.contains("time"));
    if (l.contains("ghost")) ++states;
    if (l.contains("log")) {
      EXPECT_NE(l["log"].get<std::string>(), "error") << l.dump();
    }
  }
  EXPECT_GT(states, 1000U);
}

TEST(HeadlessGame, ProgressResumesAtTheLevelLastLoaded) {
  TempFolder dir;
  HeadlessOptions o;
  o.headless = true;
  o.autoplay = true;
  o.prefsFile = dir.file("prefs.json");
  o.traceFile = dir.file("first.jsonl");
  o.until = "unlockedNewLevel";
  play(o, [](HeadlessGame& g) { return g.untilReached(); });
  // The first run ends as the second level is requested; a new run resumes there.
  o.traceFile = dir.file("second.jsonl");
  o.until = "onLevelLoaded";
  play(o, [](HeadlessGame& g) { return g.untilReached(); });
  // The request carries the run's fresh current level; the save manager reads the stored
  // one first and loads that.
  const auto loaded = events(readTrace(o.traceFile), "dataLoaded");
  ASSERT_EQ(loaded.size(), 1U);
  EXPECT_EQ(loaded[0]["value"], 1);
}

TEST(HeadlessGame, ADamagedPreferencesFileIsReportedSetAsideAndTheGameStarts) {
  TempFolder dir;
  {
    std::ofstream bad(dir.file("prefs.json"));
    bad << "{\"format\": 1, \"values\": {\"LevelIndex\": 3";
  }
  HeadlessOptions o;
  o.headless = true;
  o.prefsFile = dir.file("prefs.json");
  o.traceFile = dir.file("trace.jsonl");
  o.until = "gameplayStart";
  play(o, [](HeadlessGame& g) { return g.untilReached(); });
  const std::vector<json> trace = readTrace(o.traceFile);
  bool warned = false;
  for (const json& l : trace)
    if (l.contains("log") && l["log"] == "warning") warned = true;
  EXPECT_TRUE(warned);
  EXPECT_EQ(events(trace, "requestLevel")[0]["value"], 0) << "the defaults";
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(dir.path))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) keptAside = true;
  EXPECT_TRUE(keptAside);
}

TEST(HeadlessGame, AScriptedLossLeadsThroughTheRetryButtonToTheSameLevel) {
  TempFolder dir;
  // One level: a buster in the middle looks down the ghost's way.
  {
    std::ofstream list(dir.file("levels.json"));
    list << R"({"levels": [{"file": "watched.json"}, {"file": "other.json"}]})";
  }
  const std::string level = R"({"name": "NAME", "floor": [8, 12], "ghost": {"start": [0, -5]},
    "bed": {"position": [0, 5]},
    "busters": [{"stand": [0, 2], "facing": 180, "turn": {"every": 100, "by": 90, "duration": 0.5},
                 "vision": {"radius": 6, "angle": 60}}]})";
  for (const char* name : {"watched", "other"}) {
    std::string text = level;
    text.replace(text.find("NAME"), 4, name);
    std::ofstream f(dir.file(std::string(name) + ".json"));
    f << text;
  }
  {
    // Down at frame 5 and drag up: straight into the buster's view. After the lose screen,
    // tap where the retry button is on a 1080 x 2340 screen.
    std::ofstream s(dir.file("script.json"));
    s << R"([{"frame": 5, "down": [540, 400]}, {"frame": 6, "move": [540, 520]},
             {"frame": 400, "up": [540, 520]}, {"frame": 500, "tap": [540, 824]}])";
  }
  HeadlessOptions o;
  o.headless = true;
  o.levelsDir = dir.path.string();
  o.prefsFile = dir.file("prefs.json");
  o.scriptFile = dir.file("script.json");
  o.traceFile = dir.file("trace.jsonl");
  o.traceState = true;
  play(o, [](HeadlessGame&) { return false; }, 620);
  const std::vector<json> trace = readTrace(o.traceFile);
  ASSERT_EQ(events(trace, "ghostFounded").size(), 1U);
  ASSERT_EQ(events(trace, "levelLost").size(), 1U);
  ASSERT_EQ(events(trace, "loseScreen").size(), 1U);
  ASSERT_EQ(events(trace, "endPanelClosed").size(), 1U) << "the retry button was tapped";
  ASSERT_EQ(events(trace, "requestReloadLevel").size(), 1U);
  const auto requests = events(trace, "requestLevel");
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[1]["value"], 0) << "the same level again";
  EXPECT_EQ(events(trace, "onLevelLoaded").size(), 2U);

  // The retry fades the picture out, reloads while it is covered and fades it in again.
  const long tapped = 501;  // the finger lifts off the button
  const long reload = requests[1]["frame"].get<long>();
  EXPECT_EQ(events(trace, "retryCovered").at(0)["frame"], reload);
  EXPECT_GT(reload - tapped, 20) << "the reload waits for the fade";
  EXPECT_EQ(stateAt(trace, tapped - 1, "fade"), 1.0);
  EXPECT_LT(stateAt(trace, tapped, "fade"), 1.0) << "the fade starts with the lift";
  const double half = stateAt(trace, (tapped + reload) / 2, "fade");
  EXPECT_GT(half, 0.1);
  EXPECT_LT(half, 0.9);
  EXPECT_EQ(stateAt(trace, reload, "fade"), 0.0) << "covered as the level goes";
  EXPECT_EQ(stateAt(trace, reload + 2, "fade") > 0.0, true) << "and revealed again once it is back";
  EXPECT_EQ(stateAt(trace, reload + 40, "fade"), 1.0);
}

TEST(HeadlessGame, ANewLevelComesBehindTheCoverAndTheFirstFadesInFromCovered) {
  TempFolder dir;
  HeadlessOptions o;
  o.headless = true;
  o.autoplay = true;
  o.prefsFile = dir.file("prefs.json");
  o.traceFile = dir.file("trace.jsonl");
  o.traceState = true;
  play(o, [](HeadlessGame& g) { return g.world().time().frameCount() > 60 * 14; });
  const std::vector<json> trace = readTrace(o.traceFile);
  EXPECT_EQ(stateAt(trace, 1, "fade"), 0.0) << "the first frame is covered";
  EXPECT_GT(stateAt(trace, 10, "fade"), 0.0);
  EXPECT_EQ(stateAt(trace, 40, "fade"), 1.0) << "and the level revealed";
  const auto wins = events(trace, "winScreen");
  const auto covered = events(trace, "levelCovered");
  const auto requests = events(trace, "requestLevel");
  const auto loaded = events(trace, "onLevelLoaded");
  ASSERT_GE(wins.size(), 1U);
  ASSERT_GE(covered.size(), 1U);
  ASSERT_GE(requests.size(), 2U);
  ASSERT_GE(loaded.size(), 2U);
  const long request = requests[1]["frame"].get<long>();
  EXPECT_EQ(covered[0]["frame"], request) << "the next level is asked for once covered";
  EXPECT_EQ(stateAt(trace, request, "cover"), 1.0);
  EXPECT_EQ(stateAt(trace, request - 10, "cover") < 1.0, true) << "the cover came in over frames";
  // Covered until the new level is there, uncovered from then on.
  const long shown = loaded[1]["frame"].get<long>();
  EXPECT_LE(shown - request, 2) << "the switch behind the cover takes two frames";
  for (long f = request; f <= shown; ++f) EXPECT_EQ(stateAt(trace, f, "cover"), 1.0) << f;
  EXPECT_LT(stateAt(trace, shown + 10, "cover"), 1.0);
  EXPECT_EQ(stateAt(trace, shown + 40, "cover"), 0.0);
}

TEST(HeadlessGame, ALiftAndAPressInOneFramePlayInTheOrderTheyCame) {
  // Held from frame 100; in frame 150 the finger lifts and lands again (a new drag, which
  // then steers), or a second quick tap lands and lifts while it is held.
  struct Case {
    const char* what;
    const char* frame150;
    std::vector<std::pair<long, std::string>> touches;
    bool steersAfter;
  };
  const Case cases[] = {
      {"lift, then press", R"({"frame": 150, "up": [540, 900]}, {"frame": 150, "down": [540, 700]})",
       {{100, "touchStarted"}, {150, "touchFinished"}, {151, "touchStarted"}}, true},
      {"lift, then a quick tap", R"({"frame": 150, "up": [540, 900]}, {"frame": 150, "down": [540, 700]},
                                    {"frame": 150, "up": [540, 700]})",
       {{100, "touchStarted"}, {150, "touchFinished"}, {151, "touchStarted"}, {151, "touchFinished"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    {
      std::ofstream s(dir.file("script.json"));
      s << R"([{"frame": 100, "down": [540, 900]}, )" << c.frame150 << R"(, {"frame": 160, "move": [540, 800]}])";
    }
    HeadlessOptions o;
    o.headless = true;
    o.prefsFile = dir.file("prefs.json");
    o.scriptFile = dir.file("script.json");
    o.traceFile = dir.file("trace.jsonl");
    o.traceState = true;
    play(o, [](HeadlessGame&) { return false; }, 300);
    const std::vector<json> trace = readTrace(o.traceFile);
    std::vector<std::pair<long, std::string>> touches;
    std::vector<json> ghost(301);
    for (const json& l : trace) {
      if (l.contains("event") && (l["event"] == "touchStarted" || l["event"] == "touchFinished"))
        touches.emplace_back(l["frame"].get<long>(), l["event"].get<std::string>());
      if (l.contains("ghost") && l["frame"].get<std::size_t>() <= 300) ghost[l["frame"].get<std::size_t>()] = l["ghost"]["at"];
    }
    EXPECT_EQ(touches, c.touches);
    ASSERT_FALSE(ghost[155].is_null());
    ASSERT_FALSE(ghost[290].is_null());
    const float walked = std::abs(ghost[290][2].get<float>() - ghost[155][2].get<float>());
    EXPECT_EQ(walked > 0.5f, c.steersAfter) << "walked " << walked;
  }
}

TEST(HeadlessOptions, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT"},
      {{"--dt", "0"}, "--dt needs a frame time"},
      {{"--level", "-1"}, "--level needs a level index"},
      {{"--level", "3000000000"}, "--level needs a level index of 0 or more, not '3000000000'"},
      {{"--seed", "-3"}, "--seed needs a whole number of 0 or more, not '-3'"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--until", "levelWon#0"}, "N, the raise to stop at"},
      {{"--until", "levelWon#two"}, "N, the raise to stop at"},
      {{"--until", "requestLevel="}, "a value after '='"},
      {{"--until", "=3"}, "the name of a shared event"},
  };
  for (const Case& c : cases) {
    HeadlessOptions o;
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(parseOptions({"--headless", "--screen", "720x1280", "--dt", "0.02", "--trace", "-", "--level", "3", "--frames",
                           "120", "--seed", "9"},
                          o, error));
  EXPECT_EQ(o.screenWidth, 720.0f);
  EXPECT_EQ(o.traceFile, "-");
  EXPECT_EQ(*o.level, 3);
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(*o.seed, 9U);

  // --help wins over whatever follows it, even a mistake.
  HeadlessOptions help;
  ASSERT_TRUE(parseOptions({"--verbose", "--help", "--fly"}, help, error));
  EXPECT_TRUE(help.help);
  EXPECT_TRUE(help.verbose);
}

TEST(HeadlessGame, ALevelOutsideTheListIsABadArgumentThatSaysTheRange) {
  const GameData data = GameData::locate("");
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems));
  const int count = static_cast<int>(levels.size());
  for (const auto& [level, result] : {std::pair{count, HeadlessGame::StartResult::BadScript},
                                      std::pair{count - 1, HeadlessGame::StartResult::Started}}) {
    TempFolder dir;
    HeadlessOptions o;
    o.headless = true;
    o.prefsFile = dir.file("prefs.json");
    o.level = level;
    HeadlessGame game(o);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(game.start(levels, data.sceneFile, err), result) << level;
    std::rewind(err);
    char text[256] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, err);
    std::fclose(err);
    if (result == HeadlessGame::StartResult::BadScript) {
      EXPECT_EQ(std::string(text, n), "wisp: --level " + std::to_string(count) +
                                          " is outside the level list: the levels are 0 to " + std::to_string(count - 1) + "\n");
    }
  }
}

TEST(HeadlessGame, ABadScriptStopsTheRunBeforeAnythingIsLoaded) {
  TempFolder dir;
  const char* scripts[] = {"[{\"frame\": 0, \"down\": [1, 2]}]", "[{\"frame\": 3, \"jump\": [1, 2]}]", "{", "[{\"frame\": 3}]",
                           "[{\"frame\": 3, \"tap\": [1]}]"};
  for (const char* text : scripts) {
    {
      std::ofstream s(dir.file("bad.json"));
      s << text;
    }
    HeadlessOptions o;
    o.headless = true;
    o.prefsFile = dir.file("prefs.json");
    o.scriptFile = dir.file("bad.json");
    const GameData data = GameData::locate("");
    std::vector<engine::LoadProblem> problems;
    std::vector<LevelEntry> levels;
    ASSERT_TRUE(data.readLevels(levels, problems));
    HeadlessGame game(o);
    EXPECT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::BadScript) << text;
  }
  EXPECT_FALSE(fs::exists(dir.file("prefs.json"))) << "nothing was saved";
}

}  // namespace
