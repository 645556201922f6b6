#pragma once
// The browser's services: the page's canvas and input, the preferences in local storage,
// and haptics on the vibration motor. The game itself, its renderer (engine/gl on WebGL 2)
// and its sound are the same as on the desktop.
//
//   engine::BrowserPage page;                       // the canvas "#canvas"
//   if (!page.open(error)) ...                      // hooks touch, mouse, visibility
//   world.setInputBackend(&page.input());           // every finger; the first is primary
//
//   engine::BrowserStorage storage;                 // window.localStorage
//   engine::StoragePreferences prefs(storage, "wisp.preferences");
//   world.setPreferences(&prefs);                   // saved at frame ends, as elsewhere
//   page.setOnHidden([&] { prefs.save(); });        // and when the page is hidden
//
//   engine::BrowserVibrator motor;                  // navigator.vibrate, best effort
//   engine::VibrationHaptics haptics(motor);
//   engine::Haptics::install(&haptics);
//
//   // each animation frame:
//   page.beginFrame();                              // canvas pixels follow the page
//   world.frame();
//
// The parts that do not touch the browser (CanvasMetrics, WebPointerInput,
// StoragePreferences, VibrationHaptics) build and are tested on every platform; the
// Browser* classes are built only by the browser build (Emscripten).
#include "engine/web/BrowserPage.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/BrowserVibrator.h"
#include "engine/web/CanvasMetrics.h"
#include "engine/web/StoragePreferences.h"
#include "engine/web/VibrationHaptics.h"
#include "engine/web/WebPointerInput.h"
