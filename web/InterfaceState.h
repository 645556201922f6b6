#pragma once
// The part of the page's debugging state (wispDebugState) that the pause and its switches
// show: game time, whether the pause panel is open, the switches and the sprites their
// buttons show, and where the busters stand, as JSON members to append to an object
// (",\"time\":12.5,...").
#include <string>

#include "app/HeadlessGame.h"

std::string interfaceState(HeadlessGame& game);
