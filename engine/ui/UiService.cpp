#include "engine/ui/UiService.h"

#include <algorithm>
#include <cstddef>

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
  const auto it = std::find(roots.begin(), roots.end(), &t->object());
  path.push_back(static_cast<std::size_t>(it - roots.begin()));
  std::reverse(path.begin(), path.end());
}

// The object's rectangle when the object takes the pointer, else null.
const RectTransform* pointerTarget(const SceneObject& object) {
  const TypeInfo& rectType = typeOf<RectTransform>();
  const TypeInfo& imageType = typeOf<Image>();
  const TypeInfo& buttonType = typeOf<Button>();
  const RectTransform* rect = nullptr;
  bool takes = false;
  for (const auto& c : object.components()) {
    const TypeInfo* type = &c->typeInfo();
    if (type == &rectType) {
      if (rect == nullptr) rect = static_cast<const RectTransform*>(c.get());
    } else if (type == &imageType) {
      takes = takes || (c->enabled() && static_cast<const Image*>(c.get())->raycastTarget);
    } else if (type == &buttonType) {
      takes = takes || c->enabled();
    }
  }
  return takes ? rect : nullptr;
}

// Pointer targets below `t` in drawing order (parents before children, earlier siblings
// first), skipping inactive objects and canvases switched off.
void collectTargets(const Transform& t, bool isRoot, std::vector<const RectTransform*>& out) {
  const SceneObject& object = t.object();
  if (!object.activeInHierarchy()) return;
  if (!isRoot) {
    const TypeInfo& canvasType = typeOf<Canvas>();
    for (const auto& c : object.components())
      if (&c->typeInfo() == &canvasType && !c->enabled()) return;
  }
  if (const RectTransform* rect = pointerTarget(object)) out.push_back(rect);
  for (const Transform* child : t.children()) collectTargets(*child, false, out);
}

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
    if (count == rootOrder_.size()) rootOrder_.emplace_back();
    RootCanvas& root = rootOrder_[count++];
    root.canvas = c;
    hierarchyPath(c->object(), root.path);
  }
  std::sort(rootOrder_.begin(), rootOrder_.begin() + static_cast<std::ptrdiff_t>(count),
            [](const RootCanvas& a, const RootCanvas& b) {
              if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
              return a.path > b.path;
            });
  out.clear();
  for (std::size_t i = 0; i < count; ++i) out.push_back(rootOrder_[i].canvas);
}

UiService::Hit UiService::targetAt(Vec2 screen) {
  canvasesTopFirst(canvasScratch_);
  for (Canvas* canvas : canvasScratch_) {
    canvas->updateLayout();
    const Camera* camera = canvas->eventCamera();
    targetScratch_.clear();
    collectTargets(canvas->transform(), true, targetScratch_);
    for (auto it = targetScratch_.rbegin(); it != targetScratch_.rend(); ++it)
      if ((*it)->contains(screen, camera)) return {*it, canvas};  // the layout was brought up to date above
  }
  return {};
}

Button* UiService::receiverAt(Vec2 screen) {
  const Hit hit = targetAt(screen);
  if (hit.target == nullptr) return nullptr;
  for (const Transform* t = &hit.target->transform(); t != nullptr; t = t->parent()) {
    if (Button* button = enabledButtonOn(t->object())) return button;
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
    Button* taken = buttonAt(at);
    pressed_ = taken;
    selected_ = taken;
    if (taken != nullptr) taken->invoke(taken->onPointerDown);
  }
  if (input.pointerUp()) {
    const Ref<Button> released = pressed_;
    pressed_.reset();
    if (Button* button = released.get(); button != nullptr && button->isLive()) {
      button->invoke(button->onPointerUp);
      if (button->isLive() && button->interactable() && receiverAt(at) == button) button->invoke(button->onClick);
    }
  }
  hovered_ = input.pointerHeld() ? receiverAt(at) : nullptr;
}

void UiService::onAnimate() {
  layout();
  handlePointer();
  // Callbacks may have enabled or disabled buttons: walk a copy (kept, so that a frame
  // allocates nothing for it).
  buttonScratch_ = buttons_;
  for (Button* button : buttonScratch_)
    if (std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) button->applyState();
}

void UiService::onRender() { layout(); }

}  // namespace engine
