#pragma once
// A shared list of sound sets.
#include "engine/binding/ListAsset.h"
#include "shared/SoundSet.h"

class SoundList final : public engine::ListAsset<engine::Ref<SoundSet>> {
  ENGINE_ASSET(SoundList, engine::Asset)
};
