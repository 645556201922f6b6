#pragma once
// Where a game made for portrait screens goes on a display of any shape. A display no
// wider than the widest shape the game takes (width / height, 3:4 unless told) is the
// game's screen whole. A wider one (a phone held sideways, a landscape window, a square
// tablet) shows the game full height in a centred band of that shape, with bars to the
// left and right; the game sees only the band, as its screen, from the band's bottom-left.
//
//   const Letterbox box = Letterbox::fit({2340, 1080});   // band 810 x 1080 at x = 765
//   Vec2 inGame = box.toGame(pressOnTheDisplay);           // where the game sees the press
//   Vec2 drawn = box.toDisplay(inGame);                    // and back
//
// Sizes and the band's corner are whole pixels, so that the band lines up with the
// display's pixels. A press on a bar counts at the nearest edge of the band.
#include "engine/math/Types.h"

namespace engine {

struct Letterbox {
  static constexpr float kWidestPortrait = 3.0f / 4.0f;

  Vec2 display{0.0f};  // the whole display, pixels
  Vec2 origin{0.0f};   // the game's bottom-left corner on the display
  Vec2 size{0.0f};     // the game's screen

  // A display's size that is not positive each way, or a widest shape that is not a
  // positive number, leaves the display whole.
  static Letterbox fit(Vec2 display, float widestAspect = kWidestPortrait);

  // Whether the game takes only part of the display.
  bool boxed() const { return size != display; }
  // Whether the display is wider than high.
  bool landscape() const { return display.x > display.y; }
  // The width of each side bar (0 when the game takes the whole display).
  float barWidth() const { return origin.x; }

  // A display point (pixels from its bottom-left) in the game's screen, kept inside it
  // when the display is boxed.
  Vec2 toGame(Vec2 displayPoint) const;
  Vec2 toDisplay(Vec2 gamePoint) const { return gamePoint + origin; }
};

}  // namespace engine
