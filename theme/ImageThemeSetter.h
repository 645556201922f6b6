#pragma once
// Puts a theme's sprite (themeType Sprite) or colour (themeType Color) on an interface
// image. Any other themeType does nothing.
#include "engine/ui/Image.h"
#include "theme/BaseThemeSetter.h"
#include "theme/ImageThemeType.h"

class ImageThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(ImageThemeSetter, BaseThemeSetter)

public:
  ImageThemeType themeType = ImageThemeType::Sprite;

  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(image); }

  static void describe(engine::TypeBuilder<ImageThemeSetter>& t) {
    t.field("image", &ImageThemeSetter::image).field("themeType", &ImageThemeSetter::themeType);
  }

private:
  void ApplySpriteTheme(const ThemeData& data);
  void ApplyColorTheme(const ThemeData& data);

  engine::Ref<engine::Image> image;
};
