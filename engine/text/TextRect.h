#pragma once
// A rectangle in a label's own space (y up): its bottom-left corner and its size.
namespace engine {

struct TextRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }

  friend bool operator==(const TextRect&, const TextRect&) = default;
};

}  // namespace engine
