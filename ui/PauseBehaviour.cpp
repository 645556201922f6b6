/*
 * Switches game time between stopped and normal speed.
 */
#include "ui/PauseBehaviour.h"

#include "engine/core/World.h"

// Resuming sets 1; an earlier scale is not restored.
void PauseBehaviour::SetPauseState(bool isPaused) { world().time().setTimeScale(isPaused ? 0.0f : 1.0f); }
