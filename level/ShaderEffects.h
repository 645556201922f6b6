#pragma once
// The bed's material effect, which its shared events start: a warm glow that pulses from
// the start of play and fades once the ghost is in it ("_GlowTime" counts the seconds,
// "_GlowEnd" the fade). The looks only have to hand the bed's renderers over. The
// characters' effects (a buster's cone flash when the ghost is spotted, the reaper's
// dissolve at its death) are bound in their pieces of scene data, characters.json.
// An event the main scene lacks leaves its part of the glow unbound (a test's small scene).
#include "engine/binding/AssetStore.h"
#include "engine/core/SceneObject.h"

namespace shader_effects {

void addBedGlow(engine::SceneObject& bed, engine::AssetStore& assets);

}  // namespace shader_effects
