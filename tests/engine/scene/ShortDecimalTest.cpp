#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/ShortDecimal.h"

namespace engine {
namespace {

std::filesystem::path dataFolder() {
  if (const char* source = std::getenv("WISP_SOURCE_DIR"); source != nullptr && *source != '\0')
    return std::filesystem::path(source) / "data";
  return std::filesystem::path(WISP_SOURCE_DIR_DEFAULT) / "data";
}

// Whether the short reading of `text`, when it takes the number at all, gives strtod's bits
// and stops where strtod stops. Returns whether it took it.
bool agreesWithStrtod(const std::string& text) {
  double mine = 0.0;
  const char* end = readShortDecimal(text.c_str(), mine);
  if (end == nullptr) return false;
  char* theirEnd = nullptr;
  const double theirs = std::strtod(text.c_str(), &theirEnd);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << text;
  EXPECT_EQ(end - text.c_str(), theirEnd - text.c_str()) << text;
  return true;
}

TEST(ShortDecimal, TakesShortDecimalsWithStrtodsBitsAndLeavesTheRestToIt) {
  const struct {
    const char* text;
    bool taken;
  } cases[] = {
      {"0", true}, {"-0", true}, {"0.0", true}, {"-0.0", true}, {"+1.5", true}, {"-6.5625", true},
      {"0.1", true}, {"0.2", true}, {"0.3", true}, {"-6.562500", true}, {"0.35", true}, {"1.1", true},
      {"3.14159265358979", true}, {"123456.789e-3", true}, {"1E5", true}, {"1e+22", true}, {"1e-22", true},
      {"9007199254740992", true}, {"0.000000000000000000001", true}, {"00012.5", true},
      // where the number stops: strtod stops at the same place
      {"1.5,", true}, {"2]", true}, {"-7.5}", true}, {"1.5x", true},
      // beyond one rounding: more digits, an integer past 2^53, a power of ten past 1e22
      {"9007199254740993", false}, {"12345678901234567890", false}, {"0.10000000000000000000001", false},
      {"1e23", false}, {"1e-23", false}, {"1.7976931348623157e308", false}, {"4.9e-324", false},
      {"2.2250738585072014e-308", false}, {"1e99999", false}, {"1e00001", false},
      // what only strtod reads, or reads to a place the short reading does not
      {"", false}, {"-", false}, {".5", false}, {"1.", false}, {"1.e5", false}, {"1.5e", false}, {"1.5e+", false},
      {" 1.5", false}, {"0x1p3", false}, {"0X10", false}, {"inf", false}, {"-nan", false}, {"infinity", false},
  };
  for (const auto& c : cases) EXPECT_EQ(agreesWithStrtod(c.text), c.taken) << c.text;
}

TEST(ShortDecimal, ReadsEveryNumberOfTheShippedDataAsStrtodDoes) {
  const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  std::size_t numbers = 0;
  std::size_t taken = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    for (auto it = std::sregex_iterator(all.begin(), all.end(), number); it != std::sregex_iterator(); ++it) {
      ++numbers;
      taken += agreesWithStrtod(it->str()) ? 1U : 0U;
    }
  }
  ASSERT_GT(numbers, 1000U) << "the data folder was not found at " << dataFolder();
  // Nearly all of the data is short decimals; the rest is left to strtod.
  EXPECT_GT(taken, numbers * 9 / 10);
}

// Decimals of every length the short reading takes, with points and exponents anywhere.
TEST(ShortDecimal, ReadsRandomShortDecimalsAsStrtodDoes) {
  std::mt19937_64 random(20261224);
  std::size_t taken = 0;
  const std::size_t tries = 200000;
  for (std::size_t i = 0; i < tries; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 18);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    taken += agreesWithStrtod(text) ? 1U : 0U;
  }
  EXPECT_GT(taken, tries / 2);
}

}  // namespace
}  // namespace engine
