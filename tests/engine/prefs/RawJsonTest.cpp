// The JSON reader behind the file store, checked against an independent parser: on
// thousands of damaged variants of a preferences file both must agree on what is JSON, or
// the store would either reject good files or write back text that other readers reject.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/prefs/RawJson.h"

namespace {

constexpr int kMutants = 20000;
constexpr unsigned kSeed = 7;

const std::string kSeedText =
    "\xEF\xBB\xBF{\n  \"format\": 1,\n  \"values\": {\n    \"LevelIndex\": -12,\n    \"t\\u00e9\\n\\\"x\\\"\": 2.5e3,\n"
    "    \"\xc3\xa9\xf0\x9f\x8e\xae\": [true, false, null, {\"a\": [[], {}]}],\n    \"\\ud83c\\udfae\": \"\\/\\b\\f\\r\\t\"\n"
    "  },\n  \"other\": 0.0\n}\n";

// The bytes mutations insert: JSON's own, and a few that are never allowed.
const std::string kAlphabet = std::string("{}[]:,\"\\/ \t\n0123456789.-+eEtrufalsn") + "\x00\x01\x7f\x80\xbf\xc3\xed\xf4\xff";

std::string mutate(std::string text, std::mt19937& random) {
  std::uniform_int_distribution<int> count(1, 3);
  for (int n = count(random); n > 0 && !text.empty(); --n) {
    std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0: text.erase(at(random), 1); break;
      case 1: text.insert(at(random), 1, kAlphabet[pick(random)]); break;
      case 2: text[at(random)] = kAlphabet[pick(random)]; break;
      default: text.resize(at(random)); break;
    }
  }
  return text;
}

// True when the independent parser takes the text as one JSON object. Numbers too large
// for a double are valid JSON that it refuses; they count as accepted.
bool independentlyAnObject(const std::string& text) {
  try {
    return nlohmann::json::parse(text).is_object();
  } catch (const nlohmann::json::out_of_range& overflow) {
    return overflow.id == 406;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

TEST(RawJson, AgreesWithAnIndependentParserOnWhatIsJson) {
  std::string error;
  ASSERT_TRUE(engine::scanJsonObject(kSeedText, error)) << error;
  ASSERT_TRUE(independentlyAnObject(kSeedText));

  std::mt19937 random(kSeed);
  int accepted = 0;
  for (int i = 0; i < kMutants; ++i) {
    const std::string text = mutate(kSeedText, random);
    const bool ours = engine::scanJsonObject(text, error).has_value();
    ASSERT_EQ(ours, independentlyAnObject(text)) << "mutant " << i << ": " << (ours ? "accepted" : error) << "\n" << text;
    if (ours) ++accepted;
  }
  // Both kinds of case must be well represented for the agreement to mean something.
  EXPECT_GT(accepted, kMutants / 20);
  EXPECT_LT(accepted, kMutants / 2);
}

// Member values come back exactly as written, and names decoded.
TEST(RawJson, KeepsValueTextAndDecodesNames) {
  std::string error;
  const auto members = engine::scanJsonObject(kSeedText, error);
  ASSERT_TRUE(members) << error;
  ASSERT_EQ(members->size(), 3u);
  EXPECT_EQ((*members)[0].name, "format");
  EXPECT_EQ((*members)[2].valueText, "0.0");
  const auto values = engine::scanJsonObject((*members)[1].valueText, error);
  ASSERT_TRUE(values) << error;
  ASSERT_EQ(values->size(), 4u);
  EXPECT_EQ((*values)[1].name, "t\xc3\xa9\n\"x\"");
  EXPECT_EQ((*values)[1].nameText, "\"t\\u00e9\\n\\\"x\\\"\"");
  EXPECT_EQ((*values)[1].valueText, "2.5e3");
  EXPECT_EQ((*values)[2].valueText, "[true, false, null, {\"a\": [[], {}]}]");
  EXPECT_EQ((*values)[3].name, "\xf0\x9f\x8e\xae");
}

TEST(RawJson, ReadsOnlyIntegersThatFit32Bits) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},           {"-0", 0},         {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", {}}, {"-2147483649", {}}, {"99999999999999999999", {}}, {"1.0", {}},
      {"1e2", {}},        {"\"1\"", {}},     {"true", {}},               {"[1]", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::parseJsonInt32(c.text), c.value) << c.text;
}

}  // namespace
