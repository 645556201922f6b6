#pragma once
// The animation controllers of Wisp's characters, made once per run into the asset store,
// where the characters' pieces of scene data (characters.json) name them.
//   GhostController:  triggers idle, walk; states idle, walk
//   BusterController: triggers walk, shoot, win; states idle, walk, shoot, win
//   ReaperController: triggers hit, die; states idle, hit (back to idle), death
#include "engine/binding/AssetStore.h"

void makeCharacterControllers(engine::AssetStore& assets);
