#pragma once
// The interface: canvases, UI rectangles, images, text labels and buttons, and the pass
// that hands the primary pointer to buttons once per frame. Headless and exact: drawing
// reads these objects later and adds nothing to their behaviour.
//
// See examples/ui.cpp for an interface built in code (scene data does the same through the
// listed fields).
//
// When presses are handled: in the services' animate phase of the frame (after the
// components' onFrame and the routines, before onLateFrame; see World.h), the pass
//   1. brings every root canvas's layout up to date (screen size, camera);
//   2. if the pointer went down this frame, finds the element under it and the button it
//      belongs to, and calls that button's onPointerDown;
//   3. if the pointer went up this frame, calls onPointerUp of the button that took the
//      press, then its onClick if the pointer is on it (a press and a release within one
//      frame are both seen, at the pointer's last position);
//   4. applies every button's look for its state.
// So button callbacks run in that phase, after everything that reads input in onFrame.
//
// What is under the pointer: the topmost pointer target containing it, topmost by canvas
// (root canvases by sortingOrder, higher first, then later in the hierarchy first) and
// then by hierarchy order inside the canvas (later first). Pointer targets are objects,
// active and inside a canvas, with an enabled Image whose raycastTarget is set or an
// enabled Button; the hit shape is the object's RectTransform. The press goes to the
// nearest enabled Button on the target's object or above it (inside the canvas); a target
// with none (a panel's background) takes the press for nothing, so buttons beneath a panel
// are safe. Text labels are not targets.
//
// The raw pointer stays the components' to read: the pass only reads world().input(). A
// component that turns presses into play (a joystick, a tap counter) asks takesPress in
// its onFrame, before the pass, and leaves alone a press the interface will take: a press
// on the pause button opens the pause and does nothing else.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/math/Types.h"
#include "engine/ui/Button.h"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Transform;
class World;

class UiService final : public WorldService {
public:
  explicit UiService(World& world) : world_(world) {}

  void onAnimate() override;
  // Layout once more, so that drawing sees the cameras where they ended the frame.
  void onRender() override;

  // The button that took the press being held (null when none), the selected one, and the
  // one the held pointer is over (as of the last pass).
  Button* pressedButton() const { return pressed_.get(); }
  Button* selectedButton() const { return selected_.get(); }
  Button* hoveredButton() const { return hovered_.get(); }
  void deselect(const Button& button);
  // The press being held is no click: when it ends, its button gets onPointerUp and no
  // onClick. For a gesture that reads the same finger (a swipe) and means something else.
  // Nothing when no press is held; the next press clicks as usual.
  void cancelPress() { clickCancelled_ = true; }

  // The button a press at this screen point would go to: null when the point is on no
  // target, on one that belongs to no button, or on a button that is not interactable.
  Button* buttonAt(Vec2 screen);
  // Whether a press at this screen point is the interface's: the point is on a pointer
  // target (a button, interactable or not, or an element that takes presses for nothing,
  // such as a panel's background).
  bool takesPress(Vec2 screen);
  // Root canvases that are enabled on active objects, topmost first.
  std::vector<Canvas*> canvasesTopFirst() const;
  // The same into a list the caller keeps (cleared first).
  void canvasesTopFirst(std::vector<Canvas*>& out) const;

  // Words for the bars beside the game when a landscape display letterboxes it (see
  // engine/input/Letterbox.h), asking for the screen to be turned; drawn by the interface
  // painter, centred in each bar. Empty (the default) shows nothing.
  void setLandscapeNote(std::string text) { landscapeNote_ = std::move(text); }
  const std::string& landscapeNote() const { return landscapeNote_; }

  // For canvases and buttons, as they are enabled and disabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addButton(Button& button);
  void removeButton(Button& button);

private:
  // The topmost pointer target at the point, with its canvas; null when there is none.
  struct Hit {
    const RectTransform* target = nullptr;
    const Canvas* canvas = nullptr;
  };
  Hit targetAt(Vec2 screen);
  // A root canvas's possible pointer targets, kept while the hierarchy stays the same (the
  // pointer asks every frame it is held); whether an image takes the pointer is a field
  // of its own, read at each look.
  struct Target {
    const RectTransform* rect = nullptr;
    std::uint32_t imagesBegin = 0;  // its enabled images in TargetList::images
    std::uint32_t imagesEnd = 0;
    bool button = false;  // an enabled button on it: it takes the pointer whatever its images say
  };
  struct TargetList {
    const Canvas* canvas = nullptr;  // null: free
    std::vector<Target> targets;
    std::vector<const Image*> images;
  };
  static void collectTargets(const Transform& t, bool isRoot, TargetList& out);
  const TargetList& targetsOf(const Canvas& canvas);
  // The enabled button that receives a press at the point, interactable or not.
  Button* receiverAt(Vec2 screen);
  void layout();
  void handlePointer();

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Button*> buttons_;
  Ref<Button> pressed_;
  Ref<Button> selected_;
  Ref<Button> hovered_;
  bool clickCancelled_ = false;
  std::string landscapeNote_;
  // Lists reused by every frame's pointer lookup and button pass, so that they allocate
  // nothing once grown. Nothing they call comes back here while they are in use.
  struct RootCanvas {
    Canvas* canvas = nullptr;
    std::vector<std::size_t> path;  // sibling indices from the top of the scene
  };
  mutable std::vector<RootCanvas> rootOrder_;
  mutable std::vector<const RootCanvas*> rootSorted_;  // rootOrder_ in drawing order
  std::vector<Canvas*> canvasScratch_;
  std::vector<TargetList> targetLists_;
  std::uint64_t targetsChanges_ = 0;  // the world's hierarchyChanges when targetLists_ were made
  std::vector<Button*> buttonScratch_;
};

}  // namespace engine
