#pragma once
// The browser's services: the page's canvas and input, the preferences in local storage,
// haptics on the vibration motor and sound on Web Audio. The game itself and its renderer
// (engine/gl on WebGL 2) are the same as on the desktop.
//
// See examples/web.cpp.
//
// The parts that do not touch the browser (CanvasMetrics, WebPointerInput,
// StoragePreferences, VibrationHaptics) build and are tested on every platform; the
// Browser* classes are built only by the browser build (Emscripten).
#include "engine/web/BrowserAudioBackend.h"
#include "engine/web/BrowserConsoleLogSink.h"
#include "engine/web/BrowserPage.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/BrowserVibrator.h"
#include "engine/web/CanvasMetrics.h"
#include "engine/web/StoragePreferences.h"
#include "engine/web/VibrationHaptics.h"
#include "engine/web/WebPointerInput.h"
