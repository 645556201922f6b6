#pragma once
// The two tutorial flip-books, a sliding finger and a tapping finger, and the joystick's
// sprites, made into the asset store. The pictures themselves are drawn by the renderer
// from the sprites' names; here they have their sizes and timings.
#include "engine/binding/AssetStore.h"

void makeTutorialSequences(engine::AssetStore& assets);
