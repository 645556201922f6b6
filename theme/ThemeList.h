#pragma once
// A shared list of themes, in the order ThemeManager's NextTheme walks them.
#include "engine/binding/ListAsset.h"
#include "theme/ThemeData.h"

class ThemeList final : public engine::ListAsset<engine::Ref<ThemeData>> {
  ENGINE_ASSET(ThemeList, engine::Asset)
};
