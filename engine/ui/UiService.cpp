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
std::vector<std::size_t> hierarchyPath(const SceneObject& object) {
  std::vector<std::size_t> path;
  const Transform* t = &object.transform();
  for (; t->parent() != nullptr; t = t->parent()) path.push_back(t->siblingIndex());
  const auto& roots = object.world().rootObjects();
  const auto it = std::find(roots.begin(), roots.end(), &t->object());
  path.push_back(static_cast<std::size_t>(it - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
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
  struct Entry {
    Canvas* canvas;
    std::vector<std::size_t> path;
  };
  std::vector<Entry> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && c->isLive()) roots.push_back({c, hierarchyPath(c->object())});
  std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    return a.path > b.path;
  });
  std::vector<Canvas*> out;
  out.reserve(roots.size());
  for (const Entry& e : roots) out.push_back(e.canvas);
  return out;
}

UiService::Hit UiService::targetAt(Vec2 screen) {
  std::vector<const RectTransform*> targets;
  for (Canvas* canvas : canvasesTopFirst()) {
    canvas->updateLayout();
    const Camera* camera = canvas->eventCamera();
    targets.clear();
    collectTargets(canvas->transform(), true, targets);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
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
    clickCancelled_ = false;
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
      if (button->isLive() && button->interactable() && !clickCancelled_ && receiverAt(at) == button)
        button->invoke(button->onClick);
    }
    clickCancelled_ = false;
  }
  hovered_ = input.pointerHeld() ? receiverAt(at) : nullptr;
}

void UiService::onAnimate() {
  layout();
  handlePointer();
  // Callbacks may have enabled or disabled buttons: walk a copy.
  const std::vector<Button*> buttons = buttons_;
  for (Button* button : buttons)
    if (std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) button->applyState();
}

void UiService::onRender() { layout(); }

}  // namespace engine
