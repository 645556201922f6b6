/*
 * Feeds the canvas's touch and mouse events to the game's input in CSS pixels from the canvas's
 * corner, and keeps the canvas's pixel size fitted to its displayed size. Opening registers
 * callbacks that carry this object's address, so it must not move or go away before its destructor
 * takes them off. Each beginFrame renews the origin that mouse positions are measured from and the
 * metrics given to the input. Losing focus or hiding the page cancels the pointers being held.
 */
#include "engine/web/BrowserPage.h"

// Only the browser has a page; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

using engine::BrowserPage;
using engine::Vec2;

// The canvas's top-left corner in the window, in CSS pixels.
EM_JS(void, wisp_canvas_origin, (const char* selector, double* out), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
  HEAPF64[out >> 3] = rect.left;
  HEAPF64[(out >> 3) + 1] = rect.top;
});

Vec2 at(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& input = static_cast<BrowserPage*>(user)->input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that are down but did nothing; passing those on would repeat
    // their last start or move.
    if (!t.isChanged) continue;
    const int id = static_cast<int>(t.identifier);
    const Vec2 p = at(t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: input.touchStart(id, p); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: input.touchMove(id, p); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: input.touchEnd(id, p); break;
      default: input.touchCancel(id); break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* page = static_cast<BrowserPage*>(user);
  // Only the primary button presses and releases. Moves skip the test, since a move is not about
  // any one button.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // Moves and releases come from the whole window; the canvas's corner makes them its own.
  const Vec2 p = at(e->clientX, e->clientY) - page->canvasOrigin();
  // With the canvas's corner at 100, a clientX of 130 becomes 30. Only the press is consumed;
  // moves and releases belong to the window and stay available to the rest of the page.
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: page->input().mouseDown(p); return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: page->input().mouseMove(p); return EM_FALSE;
    default: page->input().mouseUp(p); return EM_FALSE;
  }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  if (e->hidden) static_cast<BrowserPage*>(user)->pageHidden();
  return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
  // A release that happens while the window lacks focus may never arrive, which would leave a
  // pointer held.
  static_cast<BrowserPage*>(user)->input().cancelAll();
  return EM_FALSE;
}

}  // namespace

namespace engine {

BrowserPage::BrowserPage(std::string canvasSelector, PixelBudget budget)
    : selector_(std::move(canvasSelector)), budget_(budget) {}

BrowserPage::~BrowserPage() {
  // A page that never opened has set no callbacks, so there is nothing to take off.
  if (open_) emscripten_html5_remove_all_event_listeners();
}

bool BrowserPage::open(std::string& error) {
  const char* c = selector_.c_str();
  // The first registration doubles as the check that the selector finds an element; when it fails,
  // nothing has been registered yet.
  if (emscripten_set_touchstart_callback(c, this, EM_TRUE, onTouch) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "no canvas " + selector_ + " on the page";
    return false;
  }
  emscripten_set_touchmove_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(c, this, EM_TRUE, onMouse);
  // Listening on the window lets a drag that leaves the canvas go on and still end with a release.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
  open_ = true;
  // Sets the origin and metrics at once, so that events arriving before the first frame are
  // already placed correctly.
  beginFrame();
  return true;
}

void BrowserPage::beginFrame() {
  double css[2] = {0.0, 0.0};
  emscripten_get_element_css_size(selector_.c_str(), &css[0], &css[1]);
  double origin[2] = {0.0, 0.0};
  wisp_canvas_origin(selector_.c_str(), origin);
  origin_ = {static_cast<float>(origin[0]), static_cast<float>(origin[1])};
  const CanvasMetrics fitted = CanvasMetrics::fit({static_cast<float>(css[0]), static_cast<float>(css[1])},
                                                  static_cast<float>(emscripten_get_device_pixel_ratio()), budget_);
  int width = 0;
  int height = 0;
  emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
  // Setting a canvas's size clears its contents even when the size is the same, so it is done only
  // on a real change.
  if (width != fitted.pixelWidth() || height != fitted.pixelHeight())
    emscripten_set_canvas_element_size(selector_.c_str(), fitted.pixelWidth(), fitted.pixelHeight());
  input_.setMetrics(fitted);
}

void BrowserPage::pageHidden() {
  // Held pointers are cancelled first, so the callback, if one is set, runs with the input already
  // let go.
  input_.cancelAll();
  if (onHidden_) onHidden_();
}

}  // namespace engine
#endif
