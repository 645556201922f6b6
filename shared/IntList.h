#pragma once
// A shared list of whole numbers.
#include "engine/binding/ListAsset.h"

class IntList final : public engine::ListAsset<int> {
  ENGINE_ASSET(IntList, engine::Asset)
};
