#pragma once
// The interface's pictures, drawn by code: the joystick's base and handle, the tutorial's
// flip-books (a finger sliding, a finger tapping), the reaper's health bar, the end panels
// and their button, the pause button and the pause menu's switches, the alert mark over a
// buster that sees the ghost, and the masked screen fade's mask. They are painted
// white-on-clear where the scene tints them (bars, panels, button) and in their own colours
// where it does not (joystick, fingers, the alert mark).
//
//   paintInterfaceArt(assets);   // once, after the main scene is loaded
//
// Every sprite the scene data names (see kSpriteNames) gets a texture of its own size; a
// sprite that is missing from the store is skipped with a warning, so other data still
// shows. The single pictures are reachable for tests and tools:
//   PixelPainter p = interface_art::joystickHandle(64);
#include <vector>

#include "engine/binding/AssetStore.h"
#include "looks/PixelPainter.h"

namespace interface_art {
PixelPainter joystickBase(int size);
PixelPainter joystickHandle(int size);
// Frame `frame` of `frames` of the sliding finger (a drag back and forth) and of the
// tapping finger (two taps with their ripples), square pictures of `size`.
PixelPainter fingerSlide(int frame, int frames, int size);
PixelPainter fingerTap(int frame, int frames, int size);
PixelPainter barBack(int width, int height);
PixelPainter barFill(int width, int height);
PixelPainter panel(int width, int height);
PixelPainter button(int width, int height);
// The round buttons of the pause menu, square pictures of `size`: the pause button (two
// bars while the game runs, a play arrow while the panel is open), the sound and vibration
// switches on and off (crossed out), and the pressed look the switches share.
PixelPainter pauseButton(int size, bool open);
PixelPainter soundSwitch(int size, bool on);
PixelPainter vibrationSwitch(int size, bool on);
PixelPainter switchPressed(int size);
// The mark over a buster that has seen the ghost ("alertMark"): a "!" on a warm disc.
PixelPainter alertMark(int size);
// The masked screen fade's mask ("fadeMask", a texture): dark at the centre, bright at
// the corners, so that the picture opens from the middle outwards and closes towards it.
PixelPainter fadeMask(int width, int height);
}  // namespace interface_art

// Paints every interface sprite found in the store; returns how many were painted.
int paintInterfaceArt(engine::AssetStore& assets);
