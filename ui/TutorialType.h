#pragma once
// A tutorial flip-book: frames (sprites) with a display time each, in frames of a
// 30-per-second clock, and one caption. The position in the sequence is kept on the asset
// itself, so everything that shows the same tutorial shares it.
#include <string>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class TutorialType final : public engine::Asset {
  ENGINE_ASSET(TutorialType, engine::Asset)

public:
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<float> times;
  std::string text;

  // Advances to the next frame (looping) and hands out its sprite, its time in seconds
  // and the caption. A sequence without frames, or with fewer times than frames, stops the
  // calling callback with an error line naming the tutorial.
  void GetSprite(engine::Ref<engine::Sprite>& sprite, float& time, std::string& _text);
  void Reset() { index = -1; }
  int currentIndex() const { return index; }

  static void describe(engine::TypeBuilder<TutorialType>& t) {
    t.field("sprites", &TutorialType::sprites).field("times", &TutorialType::times).field("text", &TutorialType::text);
  }

private:
  int index = -1;
};
