#pragma once
// The page around the game: the canvas's size and the events that reach it.
//
// open() hooks the canvas's touch and mouse events into a WebPointerInput (touches on the
// canvas itself, so that the browser neither scrolls, zooms nor selects; the mouse's moves
// and releases on the whole window, so that a drag that leaves the canvas still ends), and
// the page's visibility: when the page is hidden every finger is let go and onHidden runs
// (the app saves the preferences there, since a hidden page may never run again).
//
// beginFrame(), once before each frame, sizes the canvas's pixels to its place on the page
// at the capped pixel ratio (CanvasMetrics.h), so rotations and resizes are followed.
#include <functional>
#include <string>

#include "engine/web/CanvasMetrics.h"
#include "engine/web/WebPointerInput.h"

namespace engine {

class BrowserPage {
public:
  explicit BrowserPage(std::string canvasSelector = "#canvas", PixelBudget budget = {});
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // False, with `error` set, when the canvas is not on the page.
  bool open(std::string& error);
  void beginFrame();

  WebPointerInput& input() { return input_; }
  const CanvasMetrics& metrics() const { return input_.metrics(); }
  void setOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }

  // For the event handlers.
  const std::string& canvasSelector() const { return selector_; }
  Vec2 canvasOrigin() const { return origin_; }
  void pageHidden();

private:
  std::string selector_;
  PixelBudget budget_;
  WebPointerInput input_;
  Vec2 origin_{0.0f};
  std::function<void()> onHidden_;
  bool open_ = false;
};

}  // namespace engine
