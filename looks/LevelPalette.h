#pragma once
// The colours of the level's looks, by name. The defaults are a bright, soft arcade set;
// a theme can replace any of them: a lookup that answers transparent black (0, 0, 0, 0),
// as a theme does for a key it lacks, keeps the default.
//
//   LevelPalette palette;
//   palette.applyTheme([&](std::string_view key) { return theme.GetColorThemeValue(std::string(key)); });
//   engine::Color wall = palette.get("wall");
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

class LevelPalette {
public:
  LevelPalette();

  // The colour of `key`; magenta for a key this palette does not know (easy to spot).
  engine::Color get(std::string_view key) const;
  void set(std::string_view key, const engine::Color& color);
  // Replaces every colour the lookup answers for; returns how many it replaced.
  int applyTheme(const std::function<engine::Color(std::string_view)>& lookup);

  const std::vector<std::pair<std::string, engine::Color>>& entries() const { return entries_; }

private:
  std::vector<std::pair<std::string, engine::Color>> entries_;
};
