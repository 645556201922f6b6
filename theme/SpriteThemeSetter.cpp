/*
 * Puts one theme value on the sprite renderer. ApplyTheme drops a null theme or an unset renderer,
 * so the two helpers it chooses between use both unchecked.
 */
#include "theme/SpriteThemeSetter.h"

void SpriteThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !spriteRenderer) return;
  if (themeType == SpriteThemeType::Color) ApplyColorTheme(*theme);
  else if (themeType == SpriteThemeType::Sprite) ApplySpriteTheme(*theme);
}

void SpriteThemeSetter::ApplySpriteTheme(const ThemeData& data) {
  // A missing key or an object that is not a sprite gives null here, and the renderer keeps its
  // sprite.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(data.GetObjectThemeValue(targetId))) spriteRenderer->setSprite(sprite);
}

void SpriteThemeSetter::ApplyColorTheme(const ThemeData& data) {
  spriteRenderer->setColor(data.GetColorThemeValue(targetId));
}
