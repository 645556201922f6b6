#pragma once
// The animation controllers of Wisp's characters, made once per run into the asset store,
// where the characters' pieces of scene data (characters.json) name them.
//   GhostController:  triggers idle, walk; states idle, walk, and the idle variants
//                     idleWave and idleStretch
//   BusterController: triggers walk, shoot, win, rest; states idle, walk, shoot, win, and the
//                     idle variant idleStretch (back to idle on rest)
//   Entering idle draws the int idleVariant; after a round of idle a variant other than 0
//   plays its state for one loop, then returns to idle.
//   ReaperController: triggers hit, die; states idle, hit (back to idle), death
#include "engine/binding/AssetStore.h"

void makeCharacterControllers(engine::AssetStore& assets);
