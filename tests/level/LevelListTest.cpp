// The level list: its own faults, and loading it with every level it names, where the
// problems of every file are reported together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/LevelCheck.h"
#include "level/LevelList.h"

namespace {

// Puts each problem on an indented line of its own. Mostly a failure message, but one test below
// compares its text, so the two spaces and the line break matter.
std::string joined(const std::vector<engine::LoadProblem>& problems) {
  std::string all;
  for (const auto& p : problems) all += "  " + p.text() + "\n";
  return all;
}

TEST(LevelList, AGoodListGivesTheFilesInOrderWithTheirTutorialMarks) {
  std::vector<LevelListEntry> entries;
  std::vector<engine::LoadProblem> problems;
  // The note keys, in the list and in an entry, raise no problem, and an entry without a tutorial
  // key counts as not a tutorial.
  ASSERT_TRUE(LevelList::read(R"({"note": "n", "levels": [
      {"file": "a.json", "tutorial": true}, {"file": "sub/b.json", "note": "x"}, {"file": "c.json", "tutorial": false}]})",
                              "levels.json", entries, problems))
      << joined(problems);
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[0].file, "a.json");
  EXPECT_TRUE(entries[0].tutorial);
  EXPECT_EQ(entries[1].file, "sub/b.json");
  EXPECT_FALSE(entries[1].tutorial);
  EXPECT_FALSE(entries[2].tutorial);
}

TEST(LevelList, EachFaultOfTheListIsNamedWithItsPlace) {
  // The place is compared whole, while the message only has to contain the given text. A place is
  // a path into the JSON, a line and column when the text does not parse, or empty. The first text
  // has 12 characters, so parsing fails at column 13. Each text holds a single fault: the entry
  // without a file is followed by b.json, so that its tutorial mark does not also make the last
  // level a tutorial.
  const struct {
    const char* fault;
    const char* text;
    const char* where;
    const char* what;
  } cases[] = {
      {"not JSON", "{\"levels\": [", "line 1, column 13", "not valid JSON"},
      {"empty file", "", "", "the file is empty"},
      {"a list", "[]", "", "expected an object describing the level list"},
      {"no levels key", "{}", "/levels", "missing: the list of levels is required"},
      {"levels misspelt", R"({"levles": [], "levels": [{"file": "a.json"}]})", "/levles", "did you mean \"levels\"?"},
      {"levels not a list", R"({"levels": "a.json"})", "/levels", "expected a list of levels, found text"},
      {"no levels", R"({"levels": []})", "/levels", "no levels: the list needs at least one level"},
      {"entry not an object", R"({"levels": ["a.json"]})", "/levels/0", "expected an object describing a level"},
      {"entry without file", R"({"levels": [{"tutorial": true}, {"file": "b.json"}]})", "/levels/0/file", "missing"},
      {"file of the wrong type", R"({"levels": [{"file": 3}]})", "/levels/0/file", "expected text, found a number"},
      {"tutorial of the wrong type", R"({"levels": [{"file": "a.json", "tutorial": "yes"}, {"file": "b.json"}]})", "/levels/0/tutorial",
       "expected true or false, found text"},
      {"entry key misspelt", R"({"levels": [{"file": "a.json", "tutorail": true}]})", "/levels/0/tutorail", "did you mean \"tutorial\"?"},
      {"duplicate", R"({"levels": [{"file": "a.json"}, {"file": "b.json"}, {"file": "a.json"}]})", "/levels/2/file",
       "\"a.json\" is already in the list at /levels/0"},
      {"outside the folder", R"({"levels": [{"file": "../secret.json"}]})", "/levels/0/file", "must name a file inside the levels folder"},
      {"absolute path", R"({"levels": [{"file": "/etc/level.json"}]})", "/levels/0/file", "inside the levels folder"},
      {"empty file name", R"({"levels": [{"file": ""}]})", "/levels/0/file", "inside the levels folder"},
      {"tutorial at the end", R"({"levels": [{"file": "a.json", "tutorial": true}, {"file": "b.json"}, {"file": "c.json", "tutorial": true}]})",
       "/levels/2", "the last level is a tutorial level"},
      {"only tutorials", R"({"levels": [{"file": "a.json", "tutorial": true}]})", "/levels/0", "the last level is a tutorial level"},
  };
  for (const auto& c : cases) {
    // One entry is there beforehand, so a failed read that cleared the list or added to it would
    // show in the size checked at the end.
    std::vector<LevelListEntry> entries{{"kept.json", false}};
    std::vector<engine::LoadProblem> problems;
    EXPECT_FALSE(LevelList::read(c.text, "levels.json", entries, problems)) << c.fault;
    // Any other count stops the test, since problems[0] is read next; exactly one also shows that
    // a fault sets off no follow-up reports.
    ASSERT_EQ(problems.size(), 1U) << c.fault << ":\n" << joined(problems);
    EXPECT_EQ(problems[0].file, "levels.json");
    EXPECT_EQ(problems[0].where, c.where) << c.fault << ": " << problems[0].text();
    EXPECT_NE(problems[0].what.find(c.what), std::string::npos) << c.fault << ": " << problems[0].text();
    EXPECT_EQ(entries.size(), 1U) << "a bad list changes nothing";
  }
}

// A levels folder of its own for each test.
class LevelFolder : public testing::Test {
protected:
  // Names the folder after the running test, so tests of this class do not share files, and
  // empties it first because a run that broke off may have left some behind.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("wisp-levels-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The temporary stream closes at the end of the statement, so the text is written out before a
  // check reads it. An existing file is replaced.
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
  // The smallest level these tests use: a name, a start and a bed, no walls. The name goes in
  // unescaped, so it must not hold quotes or backslashes.
  static std::string level(const std::string& name) {
    return R"({"name": ")" + name + R"(", "ghost": {"start": [0, -6]}, "bed": {"position": [0, 5]}})";
  }
  std::string dir() const { return dir_.string(); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(LevelFolder, LoadingGivesEveryLevelInOrderWithItsTutorialMark) {
  write("levels.json", R"({"levels": [{"file": "one.json", "tutorial": true}, {"file": "two.json"}]})");
  write("one.json", level("One"));
  write("two.json", level("Two"));
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  ASSERT_TRUE(LevelList::load(dir(), levels, problems)) << joined(problems);
  ASSERT_EQ(levels.size(), 2U);
  EXPECT_EQ(levels[0].plan.name, "One");
  EXPECT_TRUE(levels[0].tutorial);
  EXPECT_EQ(levels[1].plan.name, "Two");
  EXPECT_FALSE(levels[1].tutorial);
  EXPECT_TRUE(checkLevels(dir()).empty());
}

// Five entries give four problems, in the order of the list: one.json lacks a wall's center,
// missing.json is not there, two.json breaks off, and four.json repeats the name of three.json,
// which itself is sound.
TEST_F(LevelFolder, TheCheckReportsTheProblemsOfEveryFileNotJustTheFirst) {
  write("levels.json", R"({"levels": [{"file": "one.json"}, {"file": "missing.json"}, {"file": "two.json"}, {"file": "three.json"},
                                      {"file": "four.json"}]})");
  write("one.json", R"({"name": "One", "ghost": {"start": [0, -6]}, "bed": {"position": [0, 5]}, "walls": [{"size": [1, 1, 1]}]})");
  write("two.json", "{\"name\": ");
  write("three.json", level("Three"));
  write("four.json", level("Three"));
  const std::vector<engine::LoadProblem> problems = checkLevels(dir());
  ASSERT_EQ(problems.size(), 4U) << joined(problems);
  EXPECT_EQ(problems[0].file, path("one.json"));
  EXPECT_EQ(problems[0].where, "/walls/0/center");
  EXPECT_EQ(problems[1].file, path("levels.json"));
  // A file that is not there is reported at the entry that names it, in levels.json.
  EXPECT_EQ(problems[1].where, "/levels/1/file");
  EXPECT_EQ(problems[1].what, "cannot read " + path("missing.json") + ": there is no such file");
  EXPECT_EQ(problems[2].file, path("two.json"));
  // The text has nine characters, so its end is met at column 10.
  EXPECT_EQ(problems[2].where, "line 1, column 10");
  EXPECT_EQ(problems[3].file, path("four.json"));
  EXPECT_EQ(problems[3].where, "/name");
  EXPECT_NE(problems[3].what.find("is already the name of " + path("three.json")), std::string::npos) << problems[3].what;

  // Starts with one default level, so a size of 1 afterwards shows that the failed load added
  // nothing, not even the sound three.json.
  std::vector<LevelEntry> levels(1);
  std::vector<engine::LoadProblem> loadProblems;
  EXPECT_FALSE(LevelList::load(dir(), levels, loadProblems));
  EXPECT_EQ(levels.size(), 1U) << "nothing is given when anything is wrong";
}

TEST_F(LevelFolder, AFolderWithoutAListOrWithAFolderForALevelSaysSo) {
  // With no place to give, a problem's text is the file, a colon and the message; joined adds the
  // indent and the line break.
  EXPECT_EQ(joined(checkLevels(dir())), "  " + path("levels.json") + ": there is no such file\n");
  write("levels.json", R"({"levels": [{"file": "sub"}, {"file": "b.json"}]})");
  // This name exists but is a folder, which gets a message of its own, unlike a missing file.
  std::filesystem::create_directory(dir_ / "sub");
  write("b.json", level("B"));
  const std::vector<engine::LoadProblem> problems = checkLevels(dir());
  ASSERT_EQ(problems.size(), 1U) << joined(problems);
  EXPECT_EQ(problems[0].what, "cannot read " + path("sub") + ": this is not a file");
}

TEST_F(LevelFolder, ThePrintedCheckEndsWithItsVerdict) {
  write("levels.json", R"({"levels": [{"file": "one.json", "tutorial": true}, {"file": "two.json"}]})");
  write("one.json", level("One"));
  write("two.json", level("Two"));
  char buffer[512] = {};
  // The stream gets one byte less than the buffer, so the last byte stays zero and the buffer can
  // be read as a string.
  std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(printLevelCheck(dir(), out), 0);
  // Closing flushes the stream; before that the text may not be in the buffer yet.
  std::fclose(out);
  EXPECT_EQ(std::string(buffer), dir() + ": 2 levels (1 tutorial), all good\n");

  // An empty object gives three problems, the missing name among them, and turns the return value
  // from 0 to 1.
  write("two.json", "{}");
  std::fill(std::begin(buffer), std::end(buffer), '\0');
  out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(printLevelCheck(dir(), out), 1);
  std::fclose(out);
  const std::string printed = buffer;
  EXPECT_NE(printed.find(path("two.json") + " at /name: missing"), std::string::npos) << printed;
  EXPECT_NE(printed.find("3 problems\n"), std::string::npos) << printed;
}

}  // namespace
