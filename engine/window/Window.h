#pragma once
// The desktop window: a resizable GLFW window with a GL ES 3.0 context, and its mouse as
// the game's input.
//
// See examples/window.cpp.
//
// Input (WindowInput): the left mouse button is finger 0, which makes it the primary
// pointer and touch 0 through engine::TouchTracker, like a finger on a phone; moving the
// mouse with the button up moves the pointer only. Positions are framebuffer pixels from
// the bottom-left, whatever the window's scale on a high-density display. The screen size
// the game sees is the framebuffer's. Closing the window ends the loop; the program then
// quits the world as usual (onQuit, preferences saved).
#include "engine/window/GlfwWindow.h"
#include "engine/window/WindowInput.h"
