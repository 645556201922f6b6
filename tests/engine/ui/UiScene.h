#pragma once
// A small interface to test against: a world whose screen is 406 × 812 pixels, so that the
// default canvas (812 units high) has a scale factor of exactly 1 and canvas units are
// pixels, with the canvas's centre at pixel (203, 406). Elements are placed by anchored
// position from the centre of their parent.
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace engine::testing_ui {

inline constexpr Vec2 kScreen{406.0f, 812.0f};
inline constexpr Vec2 kCentre{203.0f, 406.0f};

struct UiScene {
  UiScene() {
    world.input().setScreenSize(kScreen);
    input.setScreenSize(kScreen);
    world.setInputBackend(&input);
    canvas = &world.createObject("Canvas").addComponent<Canvas>();
  }

  Transform& root() { return canvas->transform(); }

  SceneObject& element(const std::string& name, Transform& parent, Vec2 at = {0, 0}, Vec2 size = {100, 100}) {
    SceneObject& o = world.createObject(name, &parent);
    RectTransform& r = RectTransform::on(o);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return o;
  }

  Button& button(const std::string& name, Transform& parent, Vec2 at = {0, 0}, Vec2 size = {100, 100}) {
    return element(name, parent, at, size).addComponent<Button>();
  }

  Sprite& sprite(const std::string& name, Vec2 pixels = {32, 32}) {
    Sprite& s = assets.create<Sprite>(name);
    s.setRect({0.0f, 0.0f, pixels.x, pixels.y});
    return s;
  }

  // Writes "<name>.down", "<name>.up" and "<name>.click" into the journal.
  void listen(Button& b) {
    const std::string name = b.object().name();
    b.onPointerDown.add([this, name] { journal.push_back(name + ".down"); });
    b.onPointerUp.add([this, name] { journal.push_back(name + ".up"); });
    b.onClick.add([this, name] { journal.push_back(name + ".click"); });
  }

  UiService& ui() { return world.service<UiService>(); }

  AssetStore assets;
  World world;
  ScriptedInput input;
  Canvas* canvas = nullptr;
  std::vector<std::string> journal;
};

}  // namespace engine::testing_ui
