#pragma once
#include <cstdint>

// What a SpriteThemeSetter takes from the theme.
enum class SpriteThemeType : std::int32_t { Sprite = 0, Color = 1 };
