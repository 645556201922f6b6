// Scripts a player or a test writes by hand: anything wrong is refused with its place,
// never an abort and never a position that would poison the game later.
#include <gtest/gtest.h>

#include <string>

#include "app/PointerScript.h"

namespace {

TEST(PointerScript, RefusesNumbersNoPositionCanHoldAndSaysWhere) {
  // The cases fail at different depths. 1e999 does not fit a double, so the number itself is
  // refused. 1e300 fits a double and 3.5e38 lies just above the largest float; both are refused as
  // positions, as is 1000001, one past the limit. The frame 18446744073709551616 is 2^64, one more
  // than 64 unsigned bits can hold.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([{"frame":1,"tap":[1e999,0]}])", "the script at /0/tap/0: the number 1e999 is out of range"},
      {R"([{"frame":1,"down":[0,-1e400]}])", "the script at /0/down/1: the number -1e400 is out of range"},
      {R"([{"frame":1,"tap":[1,2]},{"frame":2,"move":[1e300,0]}])", "action 1 at /1/move/0: x is out of range"},
      {R"([{"frame":1,"up":[0,3.5e38]}])", "action 0 at /0/up/1: y is out of range"},
      {R"([{"frame":1,"tap":[0,1000001]}])", "action 0 at /0/tap/1: y is out of range"},
      {R"([{"frame":18446744073709551616,"tap":[0,0]}])", "needs a \"frame\" of 1 or more"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "nested deeper than"},
  };
  for (const auto& c : cases) {
    PointerScript script;
    std::string error;
    EXPECT_FALSE(script.read(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    // A refused script keeps nothing, not even the good tap that comes before the bad move in the
    // third case.
    EXPECT_EQ(script.size(), 0u);
  }
}

TEST(PointerScript, ReadsPositionsUpToTheLargestInRange) {
  PointerScript script;
  std::string error;
  // The limit itself is allowed on both sides. 2e-300 is too small for a float, but as a position
  // it is as good as zero, so it is accepted.
  ASSERT_TRUE(script.read(R"([{"frame":1,"tap":[-1000000,1000000]},{"frame":3,"down":[0.5,2e-300]}])", error)) << error;
  EXPECT_EQ(script.size(), 2u);
}

TEST(PointerScript, APlainListStaysAScriptAndAReplayCarriesItsStart) {
  PointerScript script;
  std::string error;
  ASSERT_TRUE(script.read(R"([{"frame":2,"down":[10,20]},{"frame":4,"up":[10,20]}])", error)) << error;
  EXPECT_FALSE(script.isReplay());
  EXPECT_EQ(script.size(), 2U);
  EXPECT_TRUE(script.frameTimes().empty());
  EXPECT_FALSE(script.seed() || script.level() || script.screen());

  // Read into the same object as the plain list before it, so the results below must come from
  // this text alone; the size of 1 shows that the two earlier actions are gone.
  ASSERT_TRUE(script.read(R"({"level":3,"seed":18446744073709551615,"screen":[844,390],"prefs":{"LevelIndex":3},
    "frames":[0.1,0.00416666688],"actions":[{"frame":1,"tap":[5,6]},{"frame":2,"screen":[390,844]}]})",
                          error))
      << error;
  EXPECT_TRUE(script.isReplay());
  EXPECT_EQ(script.level(), 3);
  // The largest 64-bit unsigned value, 2^64 - 1. A seed that passed through a double on the way
  // would come back rounded.
  EXPECT_EQ(script.seed(), 18446744073709551615ULL);
  EXPECT_EQ(script.screen(), engine::Vec2(844, 390));
  EXPECT_EQ(script.preferences().at("LevelIndex"), 3);
  ASSERT_EQ(script.frameTimes().size(), 2U);
  EXPECT_EQ(script.frameTimes()[1], 0.00416666688f) << "frame times come back to the float they were";
  EXPECT_EQ(script.size(), 1U) << "a screen change is no pointer action";
  // The screen change is found by its exact frame: frame 2 has one, and frame 1 answers with
  // nothing.
  EXPECT_EQ(script.screenAt(2), engine::Vec2(390, 844));
  EXPECT_FALSE(script.screenAt(1));
}

}  // namespace
