/*
 * Puts the theme's value under targetId on an image, as a sprite or as a colour, depending on
 * themeType.
 */
#include "theme/ImageThemeSetter.h"

#include "engine/render/Sprite.h"

void ImageThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !image) return;
  if (themeType == ImageThemeType::Color) ApplyColorTheme(*theme);
  else if (themeType == ImageThemeType::Sprite) ApplySpriteTheme(*theme);
}

void ImageThemeSetter::ApplySpriteTheme(const ThemeData& data) {
  // The cast gives null for a missing value and for another kind alike, and the old sprite then
  // stays.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(data.GetObjectThemeValue(targetId))) image->sprite = sprite;
}

void ImageThemeSetter::ApplyColorTheme(const ThemeData& data) { image->color = data.GetColorThemeValue(targetId); }
