/*
 * Fills the asset store with sprites and two TutorialType assets, looking each one up by name
 * before creating it. A second call therefore adds nothing, and assets already present are left as
 * they are.
 */
#include "ui/TutorialSequences.h"

#include <string>

#include "engine/render/Sprite.h"
#include "ui/TutorialType.h"

namespace {
// The size applies only to a newly created sprite; an existing one keeps its rect.
engine::Sprite& sprite(engine::AssetStore& assets, const std::string& name, float w, float h) {
  if (auto* existing = assets.find<engine::Sprite>(name)) return *existing;
  auto& s = assets.create<engine::Sprite>(name);
  s.setRect({0.0f, 0.0f, w, h});
  return s;
}

void sequence(engine::AssetStore& assets, const char* name, const char* frameStem, int frames, float frameTime,
              const char* caption) {
  if (assets.find(name) != nullptr) return;
  auto& t = assets.create<TutorialType>(name);
  for (int i = 0; i < frames; ++i) {
    // Frame names are the stem plus a zero-based index: fingerSlide0 to fingerSlide7 for eight
    // frames.
    t.sprites.push_back(engine::Ref<engine::Sprite>(sprite(assets, frameStem + std::to_string(i), 220.0f, 220.0f)));
    // One time is pushed per sprite, which keeps the lists equal in length as GetSprite requires.
    t.times.push_back(frameTime);
  }
  t.text = caption;
}
}  // namespace

void makeTutorialSequences(engine::AssetStore& assets) {
  sprite(assets, "joystickBase", 128.0f, 128.0f);
  sprite(assets, "joystickHandle", 64.0f, 64.0f);
  // 8 frames of 4/30 s: a slide that takes about a second.
  sequence(assets, "tutorialMove", "fingerSlide", 8, 4.0f, "Drag to move");
  // 6 frames of 3/30 s: two quick taps in 0.6 s.
  sequence(assets, "tutorialTap", "fingerTap", 6, 3.0f, "Tap to fight the reaper!");
}
