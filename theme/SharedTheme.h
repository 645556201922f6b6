#pragma once
// A shared variable holding the theme now in force (ThemeManager writes it). Two of its
// values are the same when they are the same theme asset, or both absent.
#include "engine/binding/Variable.h"
#include "theme/ThemeData.h"

class SharedTheme final : public engine::Variable<engine::Ref<ThemeData>> {
  ENGINE_ASSET(SharedTheme, engine::Asset)

public:
  static bool sameTheme(const engine::Ref<ThemeData>& a, const engine::Ref<ThemeData>& b) { return a.get() == b.get(); }
};
