#pragma once
// Going through every shipped level: checking the data, and playing each level.
#include <cstdio>

#include "app/GameData.h"
#include "app/HeadlessOptions.h"

// Prints every problem of the level list and of each level; true when there is none.
bool checkShippedLevels(const GameData& data, std::FILE* out);
// Plays the game headless from its first level and prints what happened.
bool playEveryLevel(const GameData& data, const HeadlessOptions& options, std::FILE* out);
