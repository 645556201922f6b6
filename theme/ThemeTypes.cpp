/*
 * Enters the theme types in the engine's type registry in one call, through a small helper that
 * takes any number of types.
 */
#include "theme/ThemeTypes.h"

#include "engine/core/TypeInfo.h"
#include "theme/ImageThemeSetter.h"
#include "theme/MaterialThemeSetter.h"
#include "theme/MeshThemeSetter.h"
#include "theme/ParticleColorThemeSetter.h"
#include "theme/PrefabThemeSetter.h"
#include "theme/ShaderFloatThemeSetter.h"
#include "theme/SharedTheme.h"
#include "theme/SpriteThemeSetter.h"
#include "theme/ThemeList.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeSignal.h"
#include "theme/ThemeSignalListener.h"

namespace {
// The fold over the comma operator calls TypeRegistry::add once for each type, left to right, so
// types are registered in the order they are listed.
template <class... T>
void add() {
  (engine::TypeRegistry::add(engine::typeOf<T>()), ...);
}
}  // namespace

void registerThemeTypes() {
  add<ThemeData, SharedTheme, ThemeSignal, ThemeList, ThemeSignalListener, ThemeManager>();
  add<ImageThemeSetter, SpriteThemeSetter, MaterialThemeSetter, MeshThemeSetter, ParticleColorThemeSetter,
      ShaderFloatThemeSetter, PrefabThemeSetter>();
}
