#pragma once
// Puts a theme's sprite (themeType Sprite) or colour (themeType Color) on a sprite
// renderer. Any other themeType does nothing.
#include "engine/render/SpriteRenderer.h"
#include "theme/BaseThemeSetter.h"
#include "theme/SpriteThemeType.h"

class SpriteThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(SpriteThemeSetter, BaseThemeSetter)

public:
  SpriteThemeType themeType = SpriteThemeType::Sprite;

  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(spriteRenderer); }

  static void describe(engine::TypeBuilder<SpriteThemeSetter>& t) {
    t.field("spriteRenderer", &SpriteThemeSetter::spriteRenderer).field("themeType", &SpriteThemeSetter::themeType);
  }

private:
  void ApplySpriteTheme(const ThemeData& data);
  void ApplyColorTheme(const ThemeData& data);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
