// Reading level files: a good file gives the level it describes, and every kind of bad
// data gives one problem naming the place and the fault, never a crash.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "level/LevelFile.h"
#include "level/LevelTheme.h"
#include "shared/ObjectList.h"
#include "support/GameFixture.h"

namespace {

using engine::Json;
using engine::Vec2;
using engine::Vec3;

// A small level that reads cleanly: every kind of part once.
const char* kBase = R"({
  "name": "Base",
  "note": "walk straight up",
  "theme": "themeDusk",
  "floor": [10, 16],
  "ghost": { "start": [0, -6], "speed": 3 },
  "bed": { "position": [0, 5], "yaw": 10, "markers": { "ghost": [-1.4, 0, 0] } },
  "walls": [ { "center": [-3, 0], "size": [2, 1.5, 0.4], "yaw": 15 } ],
  "busters": [
    { "patrol": [[-4, 6], [-4, 7.5]], "speed": 2, "vision": { "radius": 2, "angle": 50 },
      "timings": { "lookAtSpotDuration": 0.2 } },
    { "stand": [3, 0], "facing": 90, "turn": { "every": 3, "by": -90, "duration": 0.25 }, "timings": { "catchDelay": 2 } }
  ],
  "timings": { "catchDelay": 0.5, "lookAtSpotDuration": 0.3 },
  "route": [[0, -2], { "wait": 1.5 }, [0, 3]]
})";

std::string joined(const std::vector<engine::LoadProblem>& problems) {
  std::string all;
  for (const auto& p : problems) all += "  " + p.text() + "\n";
  return all;
}

// Follows the values of kBase from the text into LevelPlan and LevelRoute, then reads a level with
// only the required keys. The numbers checked are those in kBase, so the two change together.
TEST(LevelFile, AGoodFileGivesTheLevelItDescribesAndOmittedKeysKeepTheirDefaults) {
  LevelPlan level;
  LevelRoute route;
  std::vector<engine::LoadProblem> problems;
  // The route is an optional last argument: the smallest level below is read without one. ASSERT,
  // since the checks that follow index into what was read.
  ASSERT_TRUE(LevelFile::read(kBase, "base.json", level, problems, &route)) << joined(problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(level.name, "Base");
  EXPECT_EQ(level.theme, "themeDusk");
  EXPECT_EQ(level.file, "base.json") << "kept for the problems found when the level is built";
  EXPECT_EQ(level.floorSize, Vec2(10.0f, 16.0f));
  EXPECT_EQ(level.ghostStart, Vec2(0.0f, -6.0f));
  EXPECT_EQ(level.ghostSpeed, 3.0f);
  EXPECT_EQ(level.bed.position, Vec2(0.0f, 5.0f));
  EXPECT_EQ(level.bed.yaw, 10.0f);
  // The marker holds the file's numbers as written; the bed's yaw of 10 is not applied to it here.
  EXPECT_EQ(level.bed.ghost, Vec3(-1.4f, 0.0f, 0.0f));
  // A markers block with one marker in it must not clear the others: body and reaper are compared
  // with a fresh BedPlan.
  EXPECT_EQ(level.bed.body, BedPlan{}.body) << "markers not given keep their defaults";
  EXPECT_EQ(level.bed.reaper, BedPlan{}.reaper);
  ASSERT_EQ(level.walls.size(), 1U);
  EXPECT_EQ(level.walls[0].center, Vec2(-3.0f, 0.0f));
  EXPECT_EQ(level.walls[0].size, Vec3(2.0f, 1.5f, 0.4f));
  EXPECT_EQ(level.walls[0].yaw, 15.0f);
  ASSERT_EQ(level.busters.size(), 2U);
  const BusterPlan& walker = level.busters[0];
  EXPECT_TRUE(walker.patrols);
  EXPECT_EQ(walker.spots, (std::vector<Vec2>{{-4.0f, 6.0f}, {-4.0f, 7.5f}}));
  EXPECT_EQ(walker.speed, 2.0f);
  EXPECT_EQ(walker.vision.radius, 2.0f);
  EXPECT_EQ(walker.vision.angle, 50.0f);
  const BusterPlan& post = level.busters[1];
  EXPECT_FALSE(post.patrols);
  EXPECT_EQ(post.position, Vec2(3.0f, 0.0f));
  EXPECT_EQ(post.facing, 90.0f);
  EXPECT_EQ(post.turnEvery, 3.0f);
  EXPECT_EQ(post.turnBy, -90.0f);
  EXPECT_EQ(post.turnDuration, 0.25f);
  EXPECT_EQ(post.vision.radius, VisionPlan{}.radius) << "no vision given: the default";
  EXPECT_EQ(post.vision.angle, VisionPlan{}.angle);
  EXPECT_EQ(level.catchDelay, 0.5f);
  EXPECT_EQ(level.lookAtSpotDuration, 0.3f);
  // Each timing falls back by itself. The walker gives only lookAtSpotDuration, so it gets 0.5
  // from the level and its own 0.2 instead of 0.3; the post gives only catchDelay, so its 2
  // replaces the level's 0.5.
  EXPECT_EQ(level.catchDelayOf(walker), 0.5f) << "a buster without its own timing takes the level's";
  EXPECT_EQ(level.lookAtSpotDurationOf(walker), 0.2f) << "a buster's own timing wins over the level's";
  EXPECT_EQ(level.catchDelayOf(post), 2.0f);
  // Steps keep the order of the file: a pair becomes a point to walk to and an object with wait
  // becomes a pause, so entry 1 is the 1.5 s pause between two walks.
  ASSERT_EQ(route.size(), 3U);
  EXPECT_FALSE(route[0].isWait);
  EXPECT_EQ(route[0].to, Vec2(0.0f, -2.0f));
  EXPECT_TRUE(route[1].isWait);
  EXPECT_EQ(route[1].seconds, 1.5f);

  // The smallest level: a name, the ghost's start and the bed.
  LevelPlan small;
  ASSERT_TRUE(LevelFile::read(R"({"name": "S", "ghost": {"start": [0, -6]}, "bed": {"position": [0, 5]}})", "s.json", small, problems))
      << joined(problems);
  // Compared with a fresh LevelPlan and not with written numbers, so a changed default needs no
  // change here.
  const LevelPlan defaults;
  EXPECT_EQ(small.theme, "") << "no theme: the player's choice";
  EXPECT_EQ(small.floorSize, defaults.floorSize);
  EXPECT_EQ(small.ghostSpeed, defaults.ghostSpeed);
  EXPECT_EQ(small.catchDelay, defaults.catchDelay);
  EXPECT_EQ(small.lookAtSpotDuration, defaults.lookAtSpotDuration);
  EXPECT_TRUE(small.walls.empty());
  EXPECT_TRUE(small.busters.empty());
}

// One fault made in kBase and the problem it must give. The patches name parts of kBase by index
// and rely on its numbers, so an edit to kBase can break cases far from the edit. For example, the
// patrol from (-3, -2) to (-3, 2) is a fault only because wall 0 is centred at (-3, 0).
struct BadLevel {
  const char* fault;
  // Remove and replace need the path to exist in kBase, or the patch throws; add also makes new
  // keys. A path ending in /- appends, so the wall added at /walls/- comes after the one in kBase
  // and is reported as wall 1. An empty path replaces the whole level.
  const char* patch;  // a JSON patch applied to the good level
  // A JSON pointer, compared in full. A missing key is placed where it should have been, as in
  // /walls/0/center; a fault between two keys, such as patrol with stand, is placed on the object
  // that holds them, /busters/0.
  const char* where;
  // Only searched for inside the message, so the rest of the wording is free to change.
  const char* what;   // a piece of the message
};

// One case per class of fault, each giving exactly one problem.
const BadLevel kBadLevels[] = {
    // Shape of the data.
    {"missing name", R"([{"op": "remove", "path": "/name"}])", "/name", "missing: the level's name is required"},
    {"name of the wrong type", R"([{"op": "replace", "path": "/name", "value": 5}])", "/name", "expected text, found a number"},
    {"empty name", R"([{"op": "replace", "path": "/name", "value": ""}])", "/name", "must not be empty"},
    {"name with a slash", R"([{"op": "replace", "path": "/name", "value": "a/b"}])", "/name", "must not contain '/'"},
    {"typo in a top key", R"([{"op": "add", "path": "/nmae", "value": "x"}])", "/nmae", "unknown key \"nmae\" (did you mean \"name\"?)"},
    {"unknown key, nothing near", R"([{"op": "add", "path": "/colour", "value": 1}])", "/colour", "(known keys: \"name\", \"note\""},
    {"typo in a buster", R"([{"op": "add", "path": "/busters/0/patroll", "value": 1}])", "/busters/0/patroll", "did you mean \"patrol\"?"},
    {"typo in a turn", R"([{"op": "add", "path": "/busters/1/turn/evry", "value": 1}])", "/busters/1/turn/evry", "did you mean \"every\"?"},
    {"note of the wrong type", R"([{"op": "replace", "path": "/note", "value": 3}])", "/note", "expected text"},
    {"theme of the wrong type", R"([{"op": "replace", "path": "/theme", "value": 2}])", "/theme", "expected text"},
    {"empty theme", R"([{"op": "replace", "path": "/theme", "value": ""}])", "/theme", "the theme's name must not be empty"},
    {"level is a list", R"([{"op": "replace", "path": "", "value": [1, 2]}])", "", "expected an object describing a level, found a list"},
    {"floor of one number", R"([{"op": "replace", "path": "/floor", "value": [10]}])", "/floor", "expected [x, z], a list of 2 numbers, found a list of 1"},
    {"floor as text", R"([{"op": "replace", "path": "/floor", "value": "big"}])", "/floor", "found text"},
    {"missing ghost", R"([{"op": "remove", "path": "/ghost"}])", "/ghost", "missing: the ghost"},
    {"missing ghost start", R"([{"op": "remove", "path": "/ghost/start"}])", "/ghost/start", "missing: the ghost's start"},
    {"ghost as a number", R"([{"op": "replace", "path": "/ghost", "value": 1}])", "/ghost", "expected an object describing the ghost"},
    {"missing bed position", R"([{"op": "remove", "path": "/bed/position"}])", "/bed/position", "missing"},
    {"marker of two numbers", R"([{"op": "replace", "path": "/bed/markers/ghost", "value": [1, 2]}])", "/bed/markers/ghost",
     "expected [x, y, z]"},
    {"walls not a list", R"([{"op": "replace", "path": "/walls", "value": {"center": [0, 0]}}])", "/walls", "expected a list of walls"},
    {"wall without centre", R"([{"op": "remove", "path": "/walls/0/center"}])", "/walls/0/center", "missing: the wall's centre"},
    {"spot as text", R"([{"op": "replace", "path": "/busters/0/patrol/1", "value": "here"}])", "/busters/0/patrol/1", "expected [x, z]"},
    {"spot with text inside", R"([{"op": "replace", "path": "/busters/0/patrol/1/0", "value": "x"}])", "/busters/0/patrol/1/0",
     "expected a number, found text"},
    {"buster both ways", R"([{"op": "add", "path": "/busters/0/stand", "value": [0, 0]}])", "/busters/0", "either patrols or stands"},
    {"buster neither way", R"([{"op": "remove", "path": "/busters/1/stand"}])", "/busters/1", "needs \"patrol\" (its spots) or \"stand\""},
    {"patrol of one spot", R"([{"op": "remove", "path": "/busters/0/patrol/1"}])", "/busters/0/patrol", "at least two spots, found 1"},
    {"the same spot twice", R"([{"op": "replace", "path": "/busters/0/patrol/1", "value": [-4, 6.1]}])", "/busters/0/patrol/1",
     "is where the spot before it is"},
    {"facing on a patrol", R"([{"op": "add", "path": "/busters/0/facing", "value": 90}])", "/busters/0/facing", "is for standing busters"},
    {"speed on a post", R"([{"op": "add", "path": "/busters/1/speed", "value": 2}])", "/busters/1/speed", "is for patrolling busters"},
    {"route step of three", R"([{"op": "replace", "path": "/route/0", "value": [1, 2, 3]}])", "/route/0", "expected [x, z]"},
    {"route wait as text", R"([{"op": "replace", "path": "/route/1", "value": {"wait": "long"}}])", "/route/1/wait", "expected a number"},
    {"decorations as a number", R"([{"op": "add", "path": "/decorations", "value": 12}])", "/decorations",
     "expected an object describing the level's decorations"},
    {"a misspelt decoration key", R"([{"op": "add", "path": "/decorations", "value": {"cont": 3}}])", "/decorations/cont",
     "did you mean \"count\"?"},
    {"decorations closer than allowed", R"([{"op": "add", "path": "/decorations", "value": {"radius": 0.1}}])",
     "/decorations/radius", "must be 0.5 or more and at most 10, found 0.1"},
    {"too many decorations", R"([{"op": "add", "path": "/decorations", "value": {"count": 65}}])", "/decorations/count",
     "at most 64, found 65"},
    {"part of a decoration", R"([{"op": "add", "path": "/decorations", "value": {"count": 2.5}}])", "/decorations/count",
     "must be a whole number, was 2.5"},
    // Values out of range.
    {"negative floor", R"([{"op": "replace", "path": "/floor/0", "value": -10}])", "/floor/0", "must be more than 0 and at most 100, found -10"},
    {"floor too large", R"([{"op": "replace", "path": "/floor/1", "value": 1000}])", "/floor/1", "at most 100, found 1000"},
    {"ghost standing still", R"([{"op": "replace", "path": "/ghost/speed", "value": 0}])", "/ghost/speed", "must be more than 0"},
    {"negative wall size", R"([{"op": "replace", "path": "/walls/0/size/1", "value": -1.5}])", "/walls/0/size/1", "must be more than 0"},
    {"vision of no angle", R"([{"op": "replace", "path": "/busters/0/vision/angle", "value": 0}])", "/busters/0/vision/angle",
     "must be more than 0 and at most 360, found 0"},
    {"vision past a full turn", R"([{"op": "replace", "path": "/busters/0/vision/angle", "value": 400}])", "/busters/0/vision/angle",
     "at most 360, found 400"},
    {"negative vision radius", R"([{"op": "replace", "path": "/busters/0/vision/radius", "value": -2}])", "/busters/0/vision/radius",
     "must be more than 0"},
    {"negative catch delay", R"([{"op": "replace", "path": "/timings/catchDelay", "value": -1}])", "/timings/catchDelay",
     "must be 0 or more and at most 600, found -1"},
    {"negative buster catch delay", R"([{"op": "replace", "path": "/busters/1/timings/catchDelay", "value": -1}])",
     "/busters/1/timings/catchDelay", "must be 0 or more and at most 600, found -1"},
    {"a misspelt buster timing", R"([{"op": "add", "path": "/busters/0/timings/catchDeley", "value": 1}])",
     "/busters/0/timings/catchDeley", "catchDelay"},
    {"facing a spot on a post", R"([{"op": "add", "path": "/busters/1/timings/lookAtSpotDuration", "value": 1}])",
     "/busters/1/timings/lookAtSpotDuration", "is for patrolling busters"},
    {"negative turn time", R"([{"op": "replace", "path": "/busters/1/turn/every", "value": -2}])", "/busters/1/turn/every", "0 or more"},
    {"huge number", R"([{"op": "replace", "path": "/ghost/speed", "value": 1e300}])", "/ghost/speed", "is out of range"},
    {"yaw past a turn", R"([{"op": "replace", "path": "/walls/0/yaw", "value": 720}])", "/walls/0/yaw", "at most 360"},
    // Placement.
    {"ghost off the floor", R"([{"op": "replace", "path": "/ghost/start", "value": [6, 0]}])", "/ghost/start",
     "(6, 0) is outside the floor (the floor spans x -5 to 5, z -8 to 8)"},
    {"spot off the floor", R"([{"op": "replace", "path": "/busters/0/patrol/1", "value": [-4, 9]}])", "/busters/0/patrol/1",
     "outside the floor"},
    {"post off the floor", R"([{"op": "replace", "path": "/busters/1/stand", "value": [-5.5, 0]}])", "/busters/1/stand", "outside the floor"},
    {"marker off the floor", R"([{"op": "add", "path": "/bed/markers/reaper", "value": [9, 0, 0]}])", "/bed/markers/reaper",
     "the bed's reaper marker at"},
    {"bed off the floor", R"([{"op": "replace", "path": "/bed/position", "value": [0, 8.5]}])", "/bed/position", "outside the floor"},
    {"route off the floor", R"([{"op": "replace", "path": "/route/2", "value": [0, 20]}])", "/route/2", "outside the floor"},
    {"ghost in a wall", R"([{"op": "replace", "path": "/ghost/start", "value": [-3, 0.3]}])", "/ghost/start", "the ghost starts inside wall 0"},
    // The wall is turned 15 degrees: the ghost's body at (-2.1, -0.6) is clear of the
    // unturned box, not of the turned one.
    {"ghost in a turned wall", R"([{"op": "replace", "path": "/ghost/start", "value": [-2.1, -0.6]}])", "/ghost/start", "inside wall 0"},
    {"ghost on the bed", R"([{"op": "replace", "path": "/ghost/start", "value": [0, 4]}])", "/ghost/start", "the ghost starts on the bed"},
    {"spot in a wall", R"([{"op": "replace", "path": "/busters/0/patrol/0", "value": [-3, 0]}])", "/busters/0/patrol/0",
     "is inside wall 0"},
    {"post in a wall", R"([{"op": "replace", "path": "/busters/1/stand", "value": [-3.5, 0]}])", "/busters/1/stand", "stands inside wall 0"},
    {"patrol through a wall", R"([{"op": "replace", "path": "/busters/0/patrol", "value": [[-3, -2], [-3, 2]]}])", "/busters/0/patrol/1",
     "the walk from spot 0 to spot 1 goes through wall 0"},
    {"route point in a wall", R"([{"op": "replace", "path": "/route/0", "value": [-3, 0.4]}])", "/route/0", "overlaps wall 0"},
    {"marker in a wall", R"([{"op": "add", "path": "/walls/-", "value": {"center": [-1.5, 5], "size": [0.4, 1, 0.4]}}])",
     "/bed/markers/ghost", "is where the ghost's body overlaps wall 1"},
    {"buster sees the start", R"([{"op": "replace", "path": "/busters/1", "value": {"stand": [0, -3], "facing": 180}}])", "/busters/1",
     "the buster sees the ghost where it starts"},
    {"walker sees the start", R"([{"op": "replace", "path": "/busters/0/patrol", "value": [[0, -4], [0, -7]]}])", "/busters/0",
     "sees the ghost where it starts"},
};

class BadLevelFiles : public testing::TestWithParam<BadLevel> {};

// Each case asks for three things: the read fails, the level passed in keeps its old name, and
// there is exactly one problem. The last is the strict one, as one fault must not set off others:
// a wall without its centre may not lead to a second problem about where that wall stands.
TEST_P(BadLevelFiles, GiveOneProblemNamingThePlaceAndTheFault) {
  const BadLevel& c = GetParam();
  const Json doc = Json::parse(kBase).patch(Json::parse(c.patch));
  LevelPlan level;
  level.name = "untouched";
  std::vector<engine::LoadProblem> problems;
  EXPECT_FALSE(LevelFile::read(doc.dump(2), "bad.json", level, problems)) << c.fault;
  EXPECT_EQ(level.name, "untouched") << "a bad file gives no level";
  ASSERT_EQ(problems.size(), 1U) << c.fault << ":\n" << joined(problems);
  EXPECT_EQ(problems[0].file, "bad.json");
  EXPECT_EQ(problems[0].where, c.where) << c.fault << ": " << problems[0].text();
  EXPECT_NE(problems[0].what.find(c.what), std::string::npos) << c.fault << ": " << problems[0].text();
}

// Turns a fault into the test's name in the listing. GoogleTest takes only letters, digits and
// underscores there, so each run of other characters is dropped and the next letter raised:
// "unknown key, nothing near" becomes UnknownKeyNothingNear. The names must also differ, so two
// faults may not be told apart by punctuation alone.
std::string faultName(const testing::TestParamInfo<BadLevel>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.fault; *c != '\0'; ++c) {
    // The cast matters where char is signed: a negative value other than EOF is outside what
    // isalnum and toupper accept.
    if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryClassOfFault, BadLevelFiles, testing::ValuesIn(kBadLevels), faultName);

TEST(LevelFile, SeveralFaultsAreAllReported) {
  const Json doc = Json::parse(kBase).patch(Json::parse(R"([
    {"op": "replace", "path": "/floor/0", "value": -1},
    {"op": "add", "path": "/busters/0/sped", "value": 1},
    {"op": "remove", "path": "/walls/0/center"}])"));
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  EXPECT_FALSE(LevelFile::read(doc.dump(), "bad.json", level, problems));
  std::vector<std::string> places;
  for (const auto& p : problems) places.push_back(p.where);
  // The order is the reader's, with walls before busters, and not that of the patch, where the
  // buster comes second. The list also has no fourth entry: with a floor -1 wide nothing can be
  // judged to be on or off it, and no such problem may be added.
  EXPECT_EQ(places, (std::vector<std::string>{"/floor/0", "/walls/0/center", "/busters/0/sped"})) << joined(problems);
}

// Text that does not parse has no pointers into it, so where holds a line and column instead, both
// counted from 1. An unfinished text is placed one past its end: {"name": "x" has 12 characters
// and gives column 13. A number too large is placed at its last character: 1e999 fills columns 10
// to 14 and gives 14. An empty or blank file has no place at all.
TEST(LevelFile, TextThatIsNotJsonIsPlacedByLineAndColumn) {
  const struct {
    const char* text;
    const char* where;
    const char* what;
  } cases[] = {
      {"", "", "the file is empty"},
      {"  \n\t ", "", "the file is empty"},
      {"{\n  \"name\": \"x\",\n  oops\n}", "line 3, column 3", "not valid JSON"},
      {"{\"name\": \"x\"", "line 1, column 13", "unexpected end of input"},
      {"{\"name\": 1e999}", "line 1, column 14", "the number 1e999 is out of range"},
      {"{\"a\": 1}\n{\"b\": 2}", "line 2, column 1", "not valid JSON"},
  };
  for (const auto& c : cases) {
    LevelPlan level;
    std::vector<engine::LoadProblem> problems;
    EXPECT_FALSE(LevelFile::read(c.text, "t.json", level, problems)) << c.text;
    ASSERT_EQ(problems.size(), 1U) << c.text;
    EXPECT_EQ(problems[0].where, c.where) << c.text << " -> " << problems[0].text();
    EXPECT_NE(problems[0].what.find(c.what), std::string::npos) << problems[0].text();
  }
}

// Reads the documented example with the same reader as the level files, so the document cannot
// fall behind the format unnoticed. An edit to the example must keep two busters and a route.
TEST(LevelFile, TheExampleInTheDocumentationIsAGoodLevel) {
  std::ifstream in(testing_support::sourcePath("docs/levels.md"));
  ASSERT_TRUE(in) << "docs/levels.md";
  // The extra parentheses around the first iterator are needed: without them this line would
  // declare a function named doc.
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its line break is 8 characters long, so the example starts at start + 8
  // and the closing fence is looked for from there; end - start - 8 is the length between them.
  const std::size_t end = doc.find("```", start + 8);
  LevelPlan level;
  LevelRoute route;
  std::vector<engine::LoadProblem> problems;
  EXPECT_TRUE(LevelFile::read(doc.substr(start + 8, end - start - 8), "docs/levels.md", level, problems, &route)) << joined(problems);
  EXPECT_EQ(level.busters.size(), 2U);
  EXPECT_FALSE(route.empty());
}

TEST(LevelFile, AMissingFileIsAProblemNamingIt) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  EXPECT_FALSE(LevelFile::readFile("/no/such/level.json", level, problems));
  ASSERT_EQ(problems.size(), 1U);
  EXPECT_EQ(problems[0].text(), "/no/such/level.json: there is no such file");
}

// Whatever a file holds, reading ends with a level or with problems, never with a crash
// (the sanitizer builds watch for the rest).
void readsWithoutHarm(const std::string& text) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  const bool ok = LevelFile::read(text, "any.json", level, problems);
  // Holds in both directions: a failed read must say why, and a good one must leave nothing in the
  // list.
  EXPECT_EQ(ok, problems.empty());
  for (const auto& p : problems) EXPECT_FALSE(p.what.empty());
}

// Says nothing about which texts are good; each goes through readsWithoutHarm, which accepts a
// level or problems. The texts run from broken bytes, through deep nesting and extreme numbers, to
// every single value of kBase swapped for others.
TEST(LevelFile, NoContentCrashesTheReader) {
  const std::string base = kBase;
  for (std::size_t n = 0; n < base.size(); ++n) readsWithoutHarm(base.substr(0, n));  // every truncation
  std::string garbage;
  // 7919 is odd, so the sequence goes through all 256 byte values before it repeats: 13, 252, 235
  // and so on. The text is the same on every run, so a failure can be repeated.
  for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  readsWithoutHarm(garbage);
  // The length is given because the text begins with a zero byte, at which a plain C string would
  // end.
  readsWithoutHarm(std::string("\x00\xff\xfe{\"name\"", 9));
  readsWithoutHarm("{\"name\": \"\xc3\x28\"}");  // not UTF-8
  // Well-formed but 200000 deep: code that calls itself once per level could run out of stack. The
  // line after puts the nesting under name, where a list is found in place of text.
  readsWithoutHarm(std::string(200000, '[') + std::string(200000, ']'));
  readsWithoutHarm("{\"name\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  // 1e38 fits in a float, whose largest value is about 3.4e38, but its square does not, so
  // distances worked out from this start can become infinite.
  readsWithoutHarm("{\"ghost\": {\"start\": [1e38, -1e38]}, \"name\": \"x\", \"bed\": {\"position\": [0, 0]}}");
  readsWithoutHarm("{\"name\": \"x\", \"floor\": [99.9, 99.9], \"ghost\": {\"start\": [0, 0]}, \"bed\": {\"position\": [40, 40]}}");
  for (const char* doc : {"null", "true", "12", "\"text\"", "[]", "{}", "[{}]"}) readsWithoutHarm(doc);

  // Every value of the good level replaced by every kind of value.
  const Json good = Json::parse(kBase);
  const Json flat = good.flatten();
  // 1e308 is a good double but too large for a float; the list of 12 is longer than any point or
  // size in the format.
  const Json replacements[] = {nullptr, true, "x", 1e308, -1e308, -1, 0, Json::array(), Json::object(), Json::parse("[[[]]]"),
                               Json::parse("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]")};
  for (const auto& [pointer, value] : flat.items()) {
    for (const Json& r : replacements) {
      // A new copy each time, so one value is changed and the rest of the level stays as it was,
      // which lets the reader get as far as that value.
      Json doc = good;
      doc[Json::json_pointer(pointer)] = r;
      readsWithoutHarm(doc.dump());
      // and one level up: the object or list that holds the value
      const Json::json_pointer parent = Json::json_pointer(pointer).parent_pointer();
      // For /busters/0/patrol/1/0 the parent is the whole spot, /busters/0/patrol/1. A top key
      // such as /name has the root as parent, which is an empty pointer, and is left out: the
      // texts above already cover a bare value as the whole document.
      if (!parent.empty()) {
        Json up = good;
        up[parent] = r;
        readsWithoutHarm(up.dump());
      }
    }
  }
}

TEST(LevelFile, TooManyPartsAreRefusedBeforeAnyWork) {
  Json doc = Json::parse(kBase);
  doc["walls"] = Json::array();
  // The <= gives one wall more than allowed: i runs from 0 to 256, which makes the 257 walls named
  // in the message.
  for (std::size_t i = 0; i <= LevelFile::kMostWalls; ++i) doc["walls"].push_back({{"center", {3, -7}}});
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  EXPECT_FALSE(LevelFile::read(doc.dump(), "many.json", level, problems));
  ASSERT_EQ(problems.size(), 1U) << joined(problems);
  EXPECT_EQ(problems[0].where, "/walls");
  EXPECT_NE(problems[0].what.find("too many walls: 257 (at most 256)"), std::string::npos);
}

// Reading alone does not settle a theme: the name is looked up among the main scene's themes when
// the game is built. The plan is read once and built twice, first with a theme the scene has and
// then with one it lacks.
TEST(LevelFile, ATheNamedThemeIsPutOnTheLevelAndAThemeTheSceneLacksIsANamedError) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  ASSERT_TRUE(LevelFile::read(kBase, "data/levels/base.json", level, problems)) << joined(problems);
  {
    testing_support::GameFixture g({LevelEntry{level, false}});
    ASSERT_TRUE(g.built) << joined(g.problems);
    const auto* own = g.assets.find<ObjectList>("levels")->at(0)->getComponent<LevelTheme>();
    ASSERT_NE(own, nullptr);
    // Compares pointers: the level must refer to the scene's own theme asset, not to an equal one.
    EXPECT_EQ(own->theme.get(), g.assets.find<ThemeData>("themeDusk"));
  }
  // Changed on the plan, not in the text. The name is also the beginning of themeNightWatch, so
  // only a full match may count.
  level.theme = "themeNight";
  testing_support::GameFixture g({LevelEntry{level, false}});
  EXPECT_FALSE(g.built);
  ASSERT_EQ(g.problems.size(), 1U) << joined(g.problems);
  // The file named here is the one kept in the plan from the read above. The themes are listed in
  // full, so adding one to the main scene changes this message.
  EXPECT_EQ(g.problems[0].text(),
            "data/levels/base.json at /theme: no theme named \"themeNight\" in the main scene (its themes: themeDay, "
            "themeDusk, themeNightWatch)");
}

}  // namespace
