/*
 * Steps index before reading it, so the first call after Reset gives frame 0; with 8 frames, 7
 * steps to 8 and wraps to 0.
 */
#include "ui/TutorialType.h"

#include <stdexcept>

void TutorialType::GetSprite(engine::Ref<engine::Sprite>& sprite, float& time, std::string& _text) {
  if (sprites.empty()) throw std::runtime_error("the tutorial '" + name() + "' has no frames");
  ++index;
  if (index > static_cast<int>(sprites.size()) - 1) index = 0;
  const auto i = static_cast<std::size_t>(index);
  // Checked before the outputs are written, so a throw leaves the caller's values untouched.
  if (i >= times.size())
    throw std::runtime_error("the tutorial '" + name() + "' has no display time for frame " + std::to_string(index));
  sprite = sprites[i];
  time = times[i] / 30.0f;
  _text = text;
}
