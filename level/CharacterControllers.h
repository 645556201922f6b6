#pragma once
// The animation controllers of Wisp's characters and the reaper template, made once per
// run into the asset store and the world.
//   GhostController:  triggers idle, walk; states idle, walk, and the idle variants
//                     idleWave and idleStretch
//   BusterController: triggers walk, shoot, win, rest; states idle, walk, shoot, win, and the
//                     idle variant idleStretch (back to idle on rest)
//   Entering idle draws the int idleVariant; after a round of idle a variant other than 0
//   plays its state for one loop, then returns to idle.
//   ReaperController: triggers hit, die; states idle, hit (back to idle), death
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"

void makeCharacterControllers(engine::AssetStore& assets);
// The reaper that the bed brings in: a template with its animator and its reactions to
// hits and to its death bound to the shared events.
engine::SceneObject& makeReaperTemplate(engine::World& world, engine::AssetStore& assets);
