#pragma once
// The material effects that the game's events start, bound as scene data would bind them
// (listeners calling the effect components by name), so that the looks only have to hand
// their renderers over:
//   the bed       a warm glow that pulses from the start of play and fades once the ghost
//                 is in it ("_GlowTime" counts the seconds, "_GlowEnd" the fade)
//   a buster      its vision cone flashes white when a buster spots the ghost ("_Flash")
//   the reaper    it dissolves as it dies ("_Dissolve", 0 to 1 in a second)
// An event the main scene lacks leaves its effect unbound (a test's small scene).
#include "engine/binding/AssetStore.h"
#include "engine/core/SceneObject.h"

namespace shader_effects {

void addBedGlow(engine::SceneObject& bed, engine::AssetStore& assets);
void addConeFlash(engine::SceneObject& buster, engine::AssetStore& assets);
void addReaperDissolve(engine::SceneObject& reaper, engine::AssetStore& assets);

// How long a cone's flash takes to fade, in seconds.
inline constexpr float kConeFlashSeconds = 0.6f;

}  // namespace shader_effects
