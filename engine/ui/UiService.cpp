/*
 * Finds the interface element under the primary pointer and turns presses and releases into button
 * callbacks. A lookup sorts the live root canvases topmost first, brings each one's layout up to
 * date and walks its cached target list backwards until a rectangle contains the point; the
 * receiving button is then sought from that object upwards. The registered canvases and buttons
 * are plain pointers, so an object has to be removed before it is destroyed. Lookups share scratch
 * lists, so one must not start inside another.
 */
#include "engine/ui/UiService.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/CompactSort.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Where an object stands in the scene's depth-first order: its root's index among the
// roots, then the sibling index at each level below.
void hierarchyPath(const SceneObject& object, std::vector<std::size_t>& path) {
  path.clear();
  const Transform* t = &object.transform();
  for (; t->parent() != nullptr; t = t->parent()) path.push_back(t->siblingIndex());
  const auto& roots = object.world().rootObjects();
  // The loop has stopped on the root's transform, which has no parent; its place comes from the
  // world's list of roots instead.
  const auto it = std::find(roots.begin(), roots.end(), &t->object());
  path.push_back(static_cast<std::size_t>(it - roots.begin()));
  // The indices were gathered from the object upwards: the third child of the first root's second
  // child gives 2, 1, 0, reversed to 0, 1, 2. Only paths that start at the root compare in scene
  // order.
  std::reverse(path.begin(), path.end());
}

}  // namespace

// What may be a pointer target below `t` in drawing order (parents before children, earlier
// siblings first), skipping inactive objects and canvases switched off: objects with a
// rectangle and an enabled button or enabled images. One pass over each object's components
// answers both whether a switched-off canvas hides it and what it offers the pointer.
void UiService::collectTargets(const Transform& t, bool isRoot, TargetList& out) {
  const SceneObject& object = t.object();
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.activeInHierarchy()) return;
  const TypeInfo& canvasType = typeOf<Canvas>();
  const TypeInfo& rectType = typeOf<RectTransform>();
  const TypeInfo& imageType = typeOf<Image>();
  const TypeInfo& buttonType = typeOf<Button>();
  Target target;
  // All targets of a canvas share one image list, and each owns the range from imagesBegin up to,
  // not including, imagesEnd.
  target.imagesBegin = static_cast<std::uint32_t>(out.images.size());
  for (const auto& c : object.components()) {
    const TypeInfo* type = &c->typeInfo();
    if (type == &rectType) {
      if (target.rect == nullptr) target.rect = static_cast<const RectTransform*>(c.get());
    } else if (type == &imageType) {
      if (c->enabled()) out.images.push_back(static_cast<const Image*>(c.get()));
    } else if (type == &buttonType) {
      target.button = target.button || c->enabled();
    } else if (type == &canvasType) {
      // A nested canvas that is off hides itself and everything below it, so images already
      // gathered from this object are taken back. The root is exempt because canvasesTopFirst has
      // already filtered it.
      if (!isRoot && !c->enabled()) {
        out.images.resize(target.imagesBegin);
        return;
      }
    }
  }
  target.imagesEnd = static_cast<std::uint32_t>(out.images.size());
  // An object that is no target must leave no images behind: with 5 in the list before it and 2 of
  // its own but no rectangle, the list is cut from 7 back to 5.
  if (target.rect != nullptr && (target.button || target.imagesEnd > target.imagesBegin)) out.targets.push_back(target);
  else out.images.resize(target.imagesBegin);
  for (const Transform* child : t.children()) collectTargets(*child, false, out);
}

const UiService::TargetList& UiService::targetsOf(const Canvas& canvas) {
  // One change anywhere in the hierarchy frees every list. The entries stay in place, so their
  // vectors keep their capacity for the next fill.
  if (targetsChanges_ != world_.hierarchyChanges()) {
    targetsChanges_ = world_.hierarchyChanges();
    for (TargetList& list : targetLists_) list.canvas = nullptr;
  }
  TargetList* free = nullptr;
  for (TargetList& list : targetLists_) {
    if (list.canvas == &canvas) return list;
    if (list.canvas == nullptr && free == nullptr) free = &list;
  }
  // Growing the vector can move the other lists, so a reference returned by this method holds only
  // until the next call.
  if (free == nullptr) free = &targetLists_.emplace_back();
  free->canvas = &canvas;
  free->targets.clear();
  free->images.clear();
  collectTargets(canvas.transform(), true, *free);
  return *free;
}

namespace {

Button* enabledButtonOn(const SceneObject& object) {
  const TypeInfo& buttonType = typeOf<Button>();
  for (const auto& c : object.components())
    if (&c->typeInfo() == &buttonType && c->enabled()) return static_cast<Button*>(c.get());
  return nullptr;
}

}  // namespace

void UiService::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiService::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiService::addButton(Button& button) {
  if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

// Forgetting the press here means that a button removed while held gets neither onPointerUp nor
// onClick when the pointer is released.
void UiService::removeButton(Button& button) {
  std::erase(buttons_, &button);
  if (pressed_ == &button) pressed_.reset();
  if (hovered_ == &button) hovered_.reset();
  deselect(button);
}

void UiService::deselect(const Button& button) {
  if (selected_.get() == &button) selected_.reset();
}

std::vector<Canvas*> UiService::canvasesTopFirst() const {
  std::vector<Canvas*> out;
  canvasesTopFirst(out);
  return out;
}

void UiService::canvasesTopFirst(std::vector<Canvas*>& out) const {
  // Into lists kept from call to call: the pointer asks for this every frame it is held.
  std::size_t count = 0;
  for (Canvas* c : canvases_) {
    if (!c->isRootCanvas() || !c->isLive()) continue;
    // Entries beyond count are left over from earlier calls and keep their path storage; the list
    // grows only when more roots are live than before.
    if (count == rootOrder_.size()) rootOrder_.emplace_back();
    RootCanvas& root = rootOrder_[count++];
    root.canvas = c;
    hierarchyPath(c->object(), root.path);
  }
  // Pointers are taken only now, because growing rootOrder_ in the loop above could have moved its
  // elements.
  rootSorted_.clear();
  for (std::size_t i = 0; i < count; ++i) rootSorted_.push_back(&rootOrder_[i]);
  CompactSort::sort(rootSorted_, [](const RootCanvas* a, const RootCanvas* b) {
    // Canvases with orders 0, 5 and 0 at root indices 0, 1 and 2 come out as indices 1, 2, 0: the
    // higher order first, then the later path.
    if (a->canvas->sortingOrder != b->canvas->sortingOrder) return a->canvas->sortingOrder > b->canvas->sortingOrder;
    return a->path > b->path;
  });
  out.clear();
  for (const RootCanvas* root : rootSorted_) out.push_back(root->canvas);
}

UiService::Hit UiService::targetAt(Vec2 screen) {
  canvasesTopFirst(canvasScratch_);
  for (Canvas* canvas : canvasScratch_) {
    canvas->updateLayout();
    const Camera* camera = canvas->eventCamera();
    const TargetList& list = targetsOf(*canvas);
    // Parents were stored before their children and earlier siblings before later ones, so going
    // backwards meets what is drawn last first.
    for (auto it = list.targets.rbegin(); it != list.targets.rend(); ++it) {
      bool takes = it->button;
      for (std::uint32_t i = it->imagesBegin; i < it->imagesEnd && !takes; ++i) takes = list.images[i]->raycastTarget;
      if (takes && it->rect->contains(screen, camera)) return {it->rect, canvas};  // the layout was brought up to date above
    }
  }
  return {};
}

Button* UiService::receiverAt(Vec2 screen) {
  const Hit hit = targetAt(screen);
  if (hit.target == nullptr) return nullptr;
  for (const Transform* t = &hit.target->transform(); t != nullptr; t = t->parent()) {
    if (Button* button = enabledButtonOn(t->object())) return button;
    // Tested after the canvas's own object was searched, so a button on the canvas itself can
    // receive the press but one above it cannot.
    if (t == &hit.canvas->transform()) break;
  }
  return nullptr;  // taken by an element that belongs to no button
}

bool UiService::takesPress(Vec2 screen) { return targetAt(screen).target != nullptr; }

Button* UiService::buttonAt(Vec2 screen) {
  Button* button = receiverAt(screen);
  return button != nullptr && button->interactable() ? button : nullptr;
}

void UiService::layout() {
  for (Canvas* canvas : canvases_) canvas->updateLayout();
}

void UiService::handlePointer() {
  const InputState& input = world_.input();
  const Vec2 at = input.pointerPosition();
  if (input.pointerDown()) {
    clickCancelled_ = false;
    Button* taken = buttonAt(at);
    // Stored before the callback runs, so that a callback which removes the button also clears
    // these. A press on no usable button clears the selection too.
    pressed_ = taken;
    selected_ = taken;
    if (taken != nullptr) taken->invoke(taken->onPointerDown);
  }
  if (input.pointerUp()) {
    // The press is over before any callback runs, so pressedButton is already null inside
    // onPointerUp and onClick.
    const Ref<Button> released = pressed_;
    pressed_.reset();
    if (Button* button = released.get(); button != nullptr && button->isLive()) {
      button->invoke(button->onPointerUp);
      // Everything is checked again because onPointerUp may have disabled the button, moved what
      // lies under the pointer or cancelled the press.
      if (button->isLive() && button->interactable() && !clickCancelled_ && receiverAt(at) == button)
        button->invoke(button->onClick);
    }
    clickCancelled_ = false;
  }
  // Uses receiverAt, so a held pointer also hovers over a button that is not interactable.
  hovered_ = input.pointerHeld() ? receiverAt(at) : nullptr;
}

void UiService::onAnimate() {
  layout();
  handlePointer();
  // Callbacks may have enabled or disabled buttons: walk a copy (kept, so that a frame
  // allocates nothing for it).
  buttonScratch_ = buttons_;
  // The copy may hold buttons removed meanwhile; each pointer is looked up in the current list
  // before it is followed.
  for (Button* button : buttonScratch_)
    if (std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) button->applyState();
}

void UiService::onRender() { layout(); }

}  // namespace engine
