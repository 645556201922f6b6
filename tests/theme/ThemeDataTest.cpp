// Theme lookups: values by exact key, the three fallbacks, and the warning line only for a
// miss in a table that holds entries.
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "theme/SharedTheme.h"
#include "theme/ThemeData.h"

namespace {

using engine::Color;
using engine::LogLevel;

TEST(ThemeData, LookupsFindExactKeysAndFallBackSilentlyOnAbsentOrEmptyTables) {
  engine::AssetStore assets;
  engine::Sprite& lamp = assets.create<engine::Sprite>("lamp");
  ThemeData& theme = assets.create<ThemeData>("day");
  engine::LogCapture log;

  // Absent tables, then empty ones: fallbacks, and not a line in the log.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(theme.GetObjectThemeValue("wall"), nullptr);
    EXPECT_EQ(theme.GetColorThemeValue("wall"), Color::clear()) << "transparent black, not opaque black";
    EXPECT_EQ(theme.GetFloatThemeValue("wall"), -1.0f) << "-1, not 0";
    theme.themeRefereceValues.clear();
    theme.themeColorValues.clear();
    theme.themeFloatValues.clear();
  }
  EXPECT_TRUE(log.lines().empty());

  theme.themeRefereceValues.add("lamp", engine::Ref<engine::EngineObject>(lamp));
  theme.themeColorValues.add("wall", {0.1f, 0.2f, 0.3f, 1.0f});
  theme.themeFloatValues.add("glow", 0.0f);
  EXPECT_EQ(theme.GetObjectThemeValue("lamp"), &lamp);
  EXPECT_EQ(theme.GetColorThemeValue("wall"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(theme.GetFloatThemeValue("glow"), 0.0f) << "a stored 0 is a value, not a miss";
  EXPECT_TRUE(log.lines().empty());

  // A miss in a filled table: the fallback and exactly one warning per lookup.
  EXPECT_EQ(theme.GetColorThemeValue("Wall"), Color::clear()) << "keys match case and all";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("ThemeData: Wall theme key not found"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("day"), std::string::npos) << "the theme is the line's context";
  EXPECT_EQ(theme.GetObjectThemeValue("rug"), nullptr);
  EXPECT_EQ(theme.GetFloatThemeValue("rug"), -1.0f);
  EXPECT_EQ(log.count(LogLevel::Warning, "ThemeData: rug theme key not found"), 2u);
}

TEST(SharedTheme, TwoValuesAreTheSameWhenTheyAreOneAssetOrBothAbsent) {
  engine::AssetStore assets;
  engine::Ref<ThemeData> day(assets.create<ThemeData>("day"));
  engine::Ref<ThemeData> night(assets.create<ThemeData>("night"));
  EXPECT_TRUE(SharedTheme::sameTheme(day, engine::Ref<ThemeData>(day.get())));
  EXPECT_FALSE(SharedTheme::sameTheme(day, night));
  EXPECT_FALSE(SharedTheme::sameTheme(day, {}));
  EXPECT_TRUE(SharedTheme::sameTheme({}, {}));
}

}  // namespace
