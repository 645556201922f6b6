#pragma once
#include <cstdint>

// What an ImageThemeSetter takes from the theme.
enum class ImageThemeType : std::int32_t { Sprite = 0, Color = 1 };
