#pragma once
// The GL ES 3.0 entry points the renderer uses, from the system's headers.
#include <GLES3/gl3.h>
