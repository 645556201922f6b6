#pragma once
// The two tutorial flip-books, a sliding finger and a tapping finger, and the joystick's
// sprites, made into the asset store. Here they have their sizes and timings; their
// pictures are painted by code (looks/InterfaceArt) once the scene is loaded.
#include "engine/binding/AssetStore.h"

void makeTutorialSequences(engine::AssetStore& assets);
