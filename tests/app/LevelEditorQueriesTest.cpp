// The editor's page asks the game about the level being edited: its problems, worded and
// placed as the command line's check gives them, and the bot's proof with the ghost's path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/LevelEditorQueries.h"
#include "level/LevelCheck.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

const char* kSmallLevel = R"({
  "name": "Small",
  "floor": [7, 15],
  "ghost": { "start": [0, -6] },
  "bed": { "position": [0, 4.5] },
  "walls": [ { "center": [0, 0], "size": [3, 1.5, 0.5] } ],
  "busters": [ { "patrol": [[-2.5, 2], [2.5, 2]], "speed": 1, "vision": { "radius": 1.2, "angle": 60 } } ]
})";

std::string sceneFile() { return testing_support::sourcePath("data/scenes/main.json"); }

// The engine finds the scene's shaders through the data folder, as the program points it.
class LevelEditorQueriesProof : public ::testing::Test {
  testing_support::ScopedEnv data_{"WISP_DATA_DIR", testing_support::sourcePath("data")};
};

TEST(LevelEditorQueries, EachProblemHasThePlaceAndTheWordsOfTheCommandLine) {
  // A wall over the ghost's start, a spot out of the floor, and an unknown key.
  const std::string level = R"({ "name": "Faulty", "floor": [7, 15], "ghost": { "start": [0, -6] },
    "bed": { "position": [0, 4.5] }, "walls": [ { "center": [0, -6] } ],
    "busters": [ { "patrol": [[0, 2], [9, 2]], "vison": { "radius": 2 } } ] })";
  testing_support::TempFolder folder;
  std::ofstream(folder.path / "faulty.json") << level;
  std::ofstream(folder.path / "levels.json") << R"({ "levels": [ { "file": "faulty.json" } ] })";

  const std::string file = (folder.path / "faulty.json").string();
  const engine::Json answer = LevelEditorQueries::check(level, file);
  ASSERT_FALSE(answer["problems"].empty());
  std::string printed;
  {
    std::FILE* out = std::tmpfile();
    printLevelCheck(folder.path.string(), out);
    std::rewind(out);
    char line[4096];
    while (std::fgets(line, sizeof line, out) != nullptr) printed += line;
    std::fclose(out);
  }
  for (const engine::Json& p : answer["problems"]) {
    EXPECT_NE(printed.find(p["text"].get<std::string>() + "\n"), std::string::npos) << p["text"] << "\nin\n" << printed;
    EXPECT_EQ(p["text"], file + " at " + p["where"].get<std::string>() + ": " + p["what"].get<std::string>());
  }
  // The unknown key is placed on its buster, so that the page can point at it.
  bool placed = false;
  for (const engine::Json& p : answer["problems"]) placed = placed || p["where"].get<std::string>().rfind("/busters/0", 0) == 0;
  EXPECT_TRUE(placed);
}

TEST(LevelEditorQueries, TextThatIsNotALevelIsAnsweredWithItsProblems) {
  for (const char* text : {"", "{ \"name\": ", "[1, 2]", "{\"name\": \"x\", \"ghost\": 3}"}) {
    const engine::Json answer = LevelEditorQueries::check(text, "broken.json");
    EXPECT_FALSE(answer["problems"].empty()) << text;
    EXPECT_FALSE(LevelEditorQueries::prove(text, sceneFile())["built"].get<bool>()) << text;
  }
  EXPECT_TRUE(LevelEditorQueries::check(kSmallLevel, "small.json")["problems"].empty());
}

TEST_F(LevelEditorQueriesProof, IsTheBotsVerdictWithTheGhostsWay) {
  const engine::Json proof = LevelEditorQueries::prove(kSmallLevel, sceneFile());
  ASSERT_TRUE(proof["built"].get<bool>()) << proof.dump();
  EXPECT_TRUE(proof["won"].get<bool>()) << proof["status"];
  const engine::Json& path = proof["path"];
  ASSERT_GE(path.size(), 2u);
  // From the ghost's start to the bed, in frame order.
  EXPECT_NEAR(path.front()[1].get<double>(), 0.0, 0.2);
  EXPECT_NEAR(path.front()[2].get<double>(), -6.0, 0.2);
  EXPECT_NEAR(path.back()[2].get<double>(), 4.5, 2.0);
  EXPECT_LT(path.back()[0].get<long>(), proof["frames"].get<long>());

  // Beside each point of the path, the busters where the game had them.
  ASSERT_EQ(proof["busters"].size(), path.size());
  for (const engine::Json& moment : proof["busters"]) {
    ASSERT_EQ(moment.size(), 1u);
    EXPECT_NEAR(moment[0]["at"][1].get<double>(), 2.0, 0.05);
    EXPECT_GE(moment[0]["rim"].size(), 8u);
  }

  // A frame limit too short for the walk: neither won nor lost.
  const engine::Json cut = LevelEditorQueries::prove(kSmallLevel, sceneFile(), 30);
  EXPECT_FALSE(cut["won"].get<bool>());
  EXPECT_FALSE(cut["lost"].get<bool>());
  EXPECT_EQ(cut["frames"].get<long>(), 30);
}

TEST_F(LevelEditorQueriesProof, CutsEachBustersViewAtTheWallsAsTheGameDrawsIt) {
  // A buster looking up at a wall 1 unit ahead of it, its view 3 long.
  const char* level = R"({ "name": "Wall Ahead", "floor": [7, 15], "ghost": { "start": [0, -6] },
    "bed": { "position": [0, 4.5] }, "walls": [ { "center": [0, -1], "size": [3, 1.5, 0.5] } ],
    "busters": [ { "stand": [0, -2], "facing": 0, "turn": { "every": 60 }, "vision": { "radius": 3, "angle": 40 } } ] })";
  const engine::Json proof = LevelEditorQueries::prove(level, sceneFile(), 8);
  ASSERT_TRUE(proof["built"].get<bool>()) << proof.dump();
  ASSERT_FALSE(proof["busters"].empty());
  const engine::Json& rim = proof["busters"][0][0]["rim"];
  ASSERT_GE(rim.size(), 3u);
  // The middle ray stops at the wall's near face (z -1.25); none reaches past the radius.
  const engine::Json& middle = rim[rim.size() / 2];
  EXPECT_NEAR(middle[1].get<double>(), -1.25, 0.05);
  for (const engine::Json& p : rim)
    EXPECT_LE(std::hypot(p[0].get<double>(), p[1].get<double>() + 2.0), 3.01) << p;
  // The same view at the level's start without the bot.
  const engine::Json start = LevelEditorQueries::poses(level, sceneFile());
  ASSERT_TRUE(start["built"].get<bool>()) << start.dump();
  EXPECT_EQ(start["busters"][0]["rim"], proof["busters"][0][0]["rim"]);
  EXPECT_FALSE(LevelEditorQueries::poses("{}", sceneFile())["built"].get<bool>());
}

TEST_F(LevelEditorQueriesProof, WatchesTheBustersAsTheGameMovesThemAndNeverEndsOnASighting) {
  // While nobody is seen the busters go as in the bot's won play, moment for moment.
  const engine::Json proof = LevelEditorQueries::prove(kSmallLevel, sceneFile());
  const engine::Json watch = LevelEditorQueries::watch(kSmallLevel, sceneFile(), 600);
  ASSERT_TRUE(watch["built"].get<bool>()) << watch.dump();
  ASSERT_EQ(watch["busters"].size(), 600u / LevelEditorQueries::kPathEvery);
  ASSERT_EQ(watch["path"].size(), watch["busters"].size());
  ASSERT_TRUE(proof["won"].get<bool>());
  for (std::size_t k = 0; k < proof["busters"].size() && k < watch["busters"].size(); ++k)
    ASSERT_EQ(watch["busters"][k], proof["busters"][k]) << "moment " << k;

  // A standing buster turns onto the standing ghost after its first turn; the watch goes on
  // with every turn of its round rather than with the catch.
  const char* level = R"({ "name": "Turns Round", "floor": [7, 15], "ghost": { "start": [0, -6] },
    "bed": { "position": [0, 4.5] },
    "busters": [ { "stand": [0, -3], "facing": 90, "turn": { "every": 1, "by": 90, "duration": 0.5 },
                   "vision": { "radius": 5, "angle": 60 } } ] })";
  const engine::Json round = LevelEditorQueries::watch(level, sceneFile(), 60 * 8);
  ASSERT_TRUE(round["built"].get<bool>()) << round.dump();
  std::set<long> facings;
  for (const engine::Json& moment : round["busters"])
    facings.insert(std::lround(moment[0]["yaw"].get<double>()) % 360);
  for (long yaw : {0L, 90L, 180L, 270L}) EXPECT_TRUE(facings.count(yaw)) << yaw;
  EXPECT_NEAR(round["path"].back()[2].get<double>(), -6.0, 0.01) << "the ghost stands at its start";
  EXPECT_FALSE(LevelEditorQueries::watch("{}", sceneFile())["built"].get<bool>());
}

TEST_F(LevelEditorQueriesProof, WalksTheDesignersRouteWithItsVerdictAndTheWayItWent) {
  std::ifstream file(testing_support::sourcePath("data/levels/02-the-round.json"));
  const std::string round((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const engine::Json won = LevelEditorQueries::walkRoute(round, sceneFile());
  ASSERT_TRUE(won["built"].get<bool>()) << won.dump();
  EXPECT_TRUE(won["route"].get<bool>());
  EXPECT_TRUE(won["won"].get<bool>()) << won["story"];
  EXPECT_EQ(won["story"].get<std::string>().rfind("won; it reached the bed", 0), 0u) << won["story"];
  ASSERT_GE(won["path"].size(), 2u);
  EXPECT_EQ(won["busters"].size(), won["path"].size());
  EXPECT_NEAR(won["path"].front()[2].get<double>(), -6.0, 0.05);
  EXPECT_GT(won["path"].back()[2].get<double>(), 2.5) << "up the floor to the bed";

  // Straight into a standing buster's view: seen, and by which buster.
  const char* seen = R"({ "name": "Into View", "floor": [7, 15], "ghost": { "start": [2, -6] },
    "bed": { "position": [0, 4.5] },
    "busters": [ { "stand": [0, 0], "facing": 180, "turn": { "every": 60 }, "vision": { "radius": 3, "angle": 60 } } ],
    "route": [[0, -3]] })";
  const engine::Json caught = LevelEditorQueries::walkRoute(seen, sceneFile());
  ASSERT_TRUE(caught["built"].get<bool>()) << caught.dump();
  EXPECT_FALSE(caught["won"].get<bool>());
  EXPECT_EQ(caught["story"].get<std::string>().rfind("seen at ", 0), 0u) << caught["story"];
  EXPECT_NE(caught["story"].get<std::string>().find("by buster 0"), std::string::npos) << caught["story"];

  const engine::Json none = LevelEditorQueries::walkRoute(kSmallLevel, sceneFile());
  EXPECT_TRUE(none["built"].get<bool>());
  EXPECT_FALSE(none["route"].get<bool>());
}

}  // namespace
