#pragma once
// A whole number that is either a constant of its own or a shared variable.
#include "engine/binding/Reference.h"
#include "shared/SharedInt.h"

using IntRef = engine::Reference<SharedInt>;
