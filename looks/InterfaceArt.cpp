#include "looks/InterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kTau = 6.2831853f;
constexpr Color kInk{0.13f, 0.1f, 0.24f, 1.0f};       // outlines
constexpr Color kSleeve{0.36f, 0.56f, 1.0f, 1.0f};
constexpr Color kTouch{0.55f, 0.95f, 1.0f, 1.0f};     // where the finger touches

// Top to bottom: from `top` at the picture's top to `bottom` at its foot.
std::function<Color(Vec2)> vertical(const Color& top, const Color& bottom, float height) {
  return [top, bottom, height](Vec2 p) {
    const float t = std::clamp(p.y / height, 0.0f, 1.0f);
    return Color{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                 bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
  };
}

Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// A pointing hand whose fingertip is at `tip`, drawn for a 220-pixel picture times `k`: the
// index finger up, the other fingers curled on the palm, the thumb out to the left, a
// sleeve at the wrist. `press` (0..1) flattens the fingertip a little, as on glass.
void hand(PixelPainter& p, Vec2 tip, float press, float k) {
  auto at = [tip, k](float dx, float dy) { return Vec2{tip.x + dx * k, tip.y + dy * k}; };
  const float r = 15.0f * k;
  const std::vector<PaintShape> skin = {
      shape::capsule(at(0.0f, -15.0f + press * 3.0f), at(0.0f, -78.0f), r),  // index
      shape::roundedBox(at(20.0f, -104.0f), Vec2{35.0f, 30.0f} * k, 16.0f * k),  // palm
      shape::capsule(at(21.0f, -70.0f), at(21.0f, -80.0f), 12.0f * k),        // curled fingers
      shape::capsule(at(41.0f, -74.0f), at(41.0f, -84.0f), 11.0f * k),
      shape::capsule(at(-12.0f, -108.0f), at(-28.0f, -84.0f), 11.0f * k),     // thumb
  };
  const PaintShape sleeve = shape::roundedBox(at(20.0f, -150.0f), Vec2{31.0f, 16.0f} * k, 6.0f * k);
  p.fill(sleeve.grown(4.0f * k), kInk);
  for (const PaintShape& s : skin) p.fill(s.grown(4.0f * k), kInk);
  p.fill(sleeve, vertical(kSleeve, {0.24f, 0.4f, 0.86f, 1.0f}, tip.y));
  const auto skinColor = vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.86f, 0.89f, 0.98f, 1.0f}, tip.y);
  for (const PaintShape& s : skin) p.fill(s, skinColor);
  // The nail and a knuckle crease, so the finger reads at a glance.
  p.fill(shape::roundedBox(at(0.0f, -16.0f), Vec2{7.0f, 8.0f} * k, 5.0f * k), Color{0.93f, 0.78f, 0.86f, 1.0f});
  p.fill(shape::capsule(at(-6.0f, -48.0f), at(6.0f, -48.0f), 1.2f * k), withAlpha(kInk, 0.45f));
}

// A convex polygon, corners counter-clockwise: the largest of the distances to its edges'
// lines, which is exact inside and never more than the true distance outside.
PaintShape polygon(std::vector<Vec2> corners) {
  Vec2 lo = corners.front();
  Vec2 hi = corners.front();
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  PaintShape s;
  s.min = lo - Vec2(2.0f);
  s.max = hi + Vec2(2.0f);
  s.distance = [corners = std::move(corners)](Vec2 at) {
    float d = -1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vec2 a = corners[i];
      const Vec2 b = corners[(i + 1) % corners.size()];
      const Vec2 edge = glm::normalize(b - a);
      d = std::max(d, (at.x - a.x) * edge.y - (at.y - a.y) * edge.x);
    }
    return d;
  };
  return s;
}

// The round button under every pause-menu icon: an ink rim, a face lit from the top.
// `pressed` sinks it: a darker face, no highlight.
void roundFace(PixelPainter& p, float s, bool pressed) {
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float r = s * 0.5f - 2.0f;
  p.fill(shape::disc(c - Vec2(0.0f, s * 0.03f), r), Color{0.08f, 0.06f, 0.2f, 0.45f});
  p.fill(shape::disc(c, r - s * 0.02f), kInk);
  const Color top = pressed ? Color{0.78f, 0.8f, 0.9f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
  const Color foot = pressed ? Color{0.6f, 0.62f, 0.76f, 1.0f} : Color{0.8f, 0.86f, 1.0f, 1.0f};
  p.fill(shape::disc(c, r - s * 0.07f), vertical(top, foot, s));
  if (!pressed) p.fill(shape::capsule(c + Vec2(-r * 0.45f, r * 0.6f), c + Vec2(r * 0.1f, r * 0.72f), s * 0.03f),
                       Color{1.0f, 1.0f, 1.0f, 0.8f});
}

// The stroke across a switch that is off.
void crossOut(PixelPainter& p, float s) {
  const Vec2 a{s * 0.27f, s * 0.27f};
  const Vec2 b{s * 0.73f, s * 0.73f};
  p.fill(shape::capsule(a, b, s * 0.06f), Color{1.0f, 1.0f, 1.0f, 1.0f});
  p.fill(shape::capsule(a, b, s * 0.04f), Color{0.85f, 0.15f, 0.3f, 1.0f});
}

}  // namespace

namespace interface_art {

PixelPainter joystickBase(int size) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float outer = s * 0.5f - 2.0f;
  p.fill(shape::disc(c, outer), [c, outer](Vec2 at) {
    const float t = glm::length(at - c) / outer;
    return Color{0.85f, 0.92f, 1.0f, 0.12f + 0.16f * t * t};
  });
  p.fill(shape::ring(c, outer - 2.0f, s * 0.035f), Color{1.0f, 1.0f, 1.0f, 0.9f});
  p.fill(shape::ring(c, outer * 0.55f, s * 0.015f), Color{1.0f, 1.0f, 1.0f, 0.3f});
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kTau / 4.0f;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.fill(shape::capsule(c + d * (outer * 0.74f) - Vec2(-d.y, d.x) * (s * 0.045f),
                          c + d * (outer * 0.84f), s * 0.018f),
           Color{1.0f, 1.0f, 1.0f, 0.75f});
    p.fill(shape::capsule(c + d * (outer * 0.74f) + Vec2(-d.y, d.x) * (s * 0.045f),
                          c + d * (outer * 0.84f), s * 0.018f),
           Color{1.0f, 1.0f, 1.0f, 0.75f});
  }
  return p;
}

PixelPainter joystickHandle(int size) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float r = s * 0.5f - 3.0f;
  p.fill(shape::disc(c - Vec2(0.0f, s * 0.03f), r + 1.5f), Color{0.08f, 0.06f, 0.2f, 0.35f});
  p.fill(shape::disc(c, r), vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.84f, 1.0f, 1.0f}, s));
  p.fill(shape::ring(c, r - s * 0.06f, s * 0.03f), Color{0.45f, 0.7f, 1.0f, 0.5f});
  p.fill(shape::disc(c + Vec2(-r * 0.35f, r * 0.35f), r * 0.25f), Color{1.0f, 1.0f, 1.0f, 0.55f});
  return p;
}

PixelPainter fingerSlide(int frame, int frames, int size) {
  PixelPainter p(size, size);
  const float k = static_cast<float>(size) / 220.0f;
  frames = std::max(frames, 1);
  const float phase = static_cast<float>(frame % frames) / static_cast<float>(frames);
  // Back and forth along the track, easing at both ends like a real drag.
  const auto xAt = [k](float t) { return (62.0f + 96.0f * (0.5f - 0.5f * std::cos(t * kTau))) * k; };
  const float y = 178.0f * k;
  const float touchY = y - 10.0f * k;
  p.fill(shape::capsule({62.0f * k, touchY}, {158.0f * k, touchY}, 6.0f * k), withAlpha(kTouch, 0.25f));
  for (int i = 1; i <= 4; ++i) {  // the trail of where the finger just was
    const float step = static_cast<float>(i);
    p.fill(shape::disc({xAt(phase - step * 0.035f), touchY}, (12.0f - 2.0f * step) * k),
           withAlpha(kTouch, 0.45f - 0.09f * step));
  }
  const float x = xAt(phase);
  p.fill(shape::disc({x, touchY}, 22.0f * k), withAlpha(kTouch, 0.4f));
  p.fill(shape::ring({x, touchY}, 22.0f * k, 3.0f * k), withAlpha(kTouch, 0.9f));
  hand(p, {x, y}, 1.0f, k);
  return p;
}

PixelPainter fingerTap(int frame, int frames, int size) {
  PixelPainter p(size, size);
  frames = std::max(frames, 1);
  const int f = frame % frames;
  // Two presses per loop (frame 1 and the frame half a loop later); a ripple grows after
  // each while the finger lifts.
  const int half = std::max(frames / 2, 1);
  const int sincePress = ((f - 1) % half + half) % half;
  const float k = static_cast<float>(size) / 220.0f;
  const Vec2 touch{98.0f * k, 160.0f * k};
  const bool down = sincePress == 0;
  const float age = static_cast<float>(sincePress);
  p.fill(shape::ring(touch, (18.0f + 17.0f * age) * k, std::max(5.0f - age, 1.5f) * k),
         withAlpha(kTouch, std::max(0.85f - 0.25f * age, 0.1f)));
  if (down) p.fill(shape::disc(touch, 16.0f * k), withAlpha(kTouch, 0.7f));
  const float lift = down ? 0.0f : std::min(age + 1.0f, 2.0f) * 9.0f;
  hand(p, {touch.x, touch.y + (10.0f + lift) * k}, down ? 1.0f : 0.0f, k);
  return p;
}

PixelPainter barBack(int width, int height) {
  PixelPainter p(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Vec2 c{w * 0.5f, h * 0.5f};
  p.fill(shape::roundedBox(c, {w * 0.5f - 1.0f, h * 0.5f - 1.0f}, h * 0.5f), Color{1.0f, 1.0f, 1.0f, 1.0f});
  p.fill(shape::roundedBox(c, {w * 0.5f - h * 0.14f, h * 0.5f - h * 0.14f}, h * 0.36f), Color{0.55f, 0.55f, 0.6f, 1.0f});
  return p;
}

PixelPainter barFill(int width, int height) {
  PixelPainter p(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Vec2 c{w * 0.5f, h * 0.5f};
  const float inset = h * 0.17f;
  p.fill(shape::roundedBox(c, {w * 0.5f - inset, h * 0.5f - inset}, h * 0.5f - inset),
         vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.72f, 1.0f}, h));
  p.fill(shape::capsule({inset + h * 0.3f, h * 0.66f}, {w - inset - h * 0.3f, h * 0.66f}, h * 0.07f),
         Color{1.0f, 1.0f, 1.0f, 0.55f});
  return p;
}

PixelPainter panel(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  PixelPainter p(width, height);
  const Vec2 c{w * 0.5f, h * 0.5f};
  p.fill(shape::roundedBox(c, c, 0.0f), vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.78f, 0.78f, 0.82f, 1.0f}, h));
  const float margin = w * 0.06f;
  p.fill(shape::roundedFrame(c, c - Vec2(margin), w * 0.1f, w * 0.012f), Color{1.0f, 1.0f, 1.0f, 0.6f});
  // A soft vignette keeps the eye on the middle, where the title and the button are.
  p.shade([c](Vec2 at) {
    const Vec2 d = (at - c) / c;
    return 1.0f - 0.22f * std::min(glm::dot(d, d), 1.0f);
  });
  return p;
}

PixelPainter button(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  PixelPainter p(width, height);
  const float r = h * 0.42f;
  const Vec2 half{w * 0.5f - 2.0f, h * 0.5f - h * 0.09f};
  p.fill(shape::roundedBox({w * 0.5f, half.y + 2.0f}, half, r), Color{0.62f, 0.5f, 0.42f, 1.0f});  // the edge below
  p.fill(shape::roundedBox({w * 0.5f, h - half.y - 2.0f}, half, r),
         vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.88f, 0.86f, 0.84f, 1.0f}, h));
  p.fill(shape::capsule({r, h * 0.78f}, {w - r, h * 0.78f}, h * 0.05f), Color{1.0f, 1.0f, 1.0f, 0.6f});
  return p;
}

PixelPainter pauseButton(int size, bool open) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  roundFace(p, s, false);
  if (open) {
    p.fill(polygon({{s * 0.4f, s * 0.3f}, {s * 0.7f, s * 0.5f}, {s * 0.4f, s * 0.7f}}), kInk);
  } else {
    p.fill(shape::roundedBox({s * 0.4f, s * 0.5f}, {s * 0.06f, s * 0.18f}, s * 0.03f), kInk);
    p.fill(shape::roundedBox({s * 0.6f, s * 0.5f}, {s * 0.06f, s * 0.18f}, s * 0.03f), kInk);
  }
  return p;
}

PixelPainter soundSwitch(int size, bool on) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  roundFace(p, s, false);
  // The speaker: a box and its cone, then two arcs of sound (as quarter rings' strokes).
  p.fill(shape::roundedBox({s * 0.33f, s * 0.5f}, {s * 0.06f, s * 0.08f}, s * 0.02f), kInk);
  p.fill(polygon({{s * 0.33f, s * 0.42f}, {s * 0.5f, s * 0.3f}, {s * 0.5f, s * 0.7f}, {s * 0.33f, s * 0.58f}}), kInk);
  if (on) {
    for (int i = 0; i < 2; ++i) {
      const float r = s * (0.1f + 0.09f * static_cast<float>(i));
      for (int k = -3; k <= 3; ++k) {
        const float a0 = static_cast<float>(k) * 0.2f;
        const float a1 = a0 + 0.2f;
        const Vec2 c{s * 0.5f, s * 0.5f};
        p.fill(shape::capsule(c + r * Vec2(std::cos(a0), std::sin(a0)), c + r * Vec2(std::cos(a1), std::sin(a1)),
                              s * 0.028f),
               kInk);
      }
    }
  } else {
    crossOut(p, s);
  }
  return p;
}

PixelPainter vibrationSwitch(int size, bool on) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  roundFace(p, s, false);
  // A phone, with the buzz lines at both sides when on.
  p.fill(shape::roundedBox({s * 0.5f, s * 0.5f}, {s * 0.11f, s * 0.19f}, s * 0.04f), kInk);
  p.fill(shape::roundedBox({s * 0.5f, s * 0.52f}, {s * 0.075f, s * 0.13f}, s * 0.015f), Color{0.55f, 0.95f, 1.0f, 1.0f});
  if (on) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = s * 0.5f + side * s * 0.2f;
      p.fill(shape::capsule({x, s * 0.4f}, {x + side * s * 0.04f, s * 0.46f}, s * 0.022f), kInk);
      p.fill(shape::capsule({x + side * s * 0.04f, s * 0.46f}, {x, s * 0.54f}, s * 0.022f), kInk);
      p.fill(shape::capsule({x, s * 0.54f}, {x + side * s * 0.04f, s * 0.6f}, s * 0.022f), kInk);
    }
  } else {
    crossOut(p, s);
  }
  return p;
}

PixelPainter switchPressed(int size) {
  PixelPainter p(size, size);
  roundFace(p, static_cast<float>(size), true);
  return p;
}

PixelPainter alertMark(int size) {
  PixelPainter p(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float r = s * 0.5f - 2.0f;
  // A warm disc with a dark rim, read against every floor and theme, and a dark "!" in it.
  p.fill(shape::disc(c, r), kInk);
  p.fill(shape::disc(c, r - s * 0.05f), vertical(Color{1.0f, 0.86f, 0.3f, 1.0f}, Color{1.0f, 0.55f, 0.15f, 1.0f}, s));
  p.fill(shape::capsule({s * 0.5f, s * 0.44f}, {s * 0.5f, s * 0.76f}, s * 0.07f), kInk);
  p.fill(shape::disc({s * 0.5f, s * 0.26f}, s * 0.075f), kInk);
  return p;
}

}  // namespace interface_art

namespace {

// The sprite's rectangle size, or `fallback` when the sprite covers its whole (not yet
// made) texture.
void sizeOf(const engine::Sprite& sprite, int fallbackW, int fallbackH, int& w, int& h) {
  const engine::Vec4 rect = sprite.rect();
  w = rect.z > 0.0f ? static_cast<int>(std::lround(rect.z)) : fallbackW;
  h = rect.w > 0.0f ? static_cast<int>(std::lround(rect.w)) : fallbackH;
}

// What paints one sprite: a drawing of the picture's size and two numbers of its own (a
// state; a frame and the count of frames). One plain function for every sprite, rather
// than a closure type of each, which the phone page would download a dozen functions and
// a type name for.
struct Drawing {
  PixelPainter (*draw)(int width, int height, int a, int b);
  int a = 0;
  int b = 0;
};

// The sprite's texture is sized now and painted when it is first drawn: most of the art
// (the flip-books' later frames, the end panels, the health bar) is not on screen at start,
// and painting all of it first would hold up the first frame.
void attach(engine::AssetStore& assets, engine::Sprite& sprite, int width, int height, Drawing drawing) {
  const std::string name = sprite.name() + "Texture";
  auto* texture = assets.find<engine::Texture>(name);
  if (texture == nullptr) texture = &assets.create<engine::Texture>(name);
  texture->setPixelsLater(width, height,
                          [drawing, width, height] { return drawing.draw(width, height, drawing.a, drawing.b).rgba(); });
  sprite.setTexture(texture);
  sprite.setRect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace

PixelPainter interface_art::fadeMask(int width, int height) {
  PixelPainter p(width, height, engine::Color::black());
  const engine::Vec2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  const float reach = glm::length(centre);
  p.fill(shape::roundedBox(centre, centre + engine::Vec2{2.0f, 2.0f}, 0.0f), [centre, reach](engine::Vec2 at) {
    // A slight swirl makes the edge of the opening a spiral rather than a plain circle.
    const engine::Vec2 d = at - centre;
    const float swirl = 0.06f * std::sin(std::atan2(d.y, d.x) * 3.0f + glm::length(d) * 0.15f);
    const float level = std::clamp(glm::length(d) / reach + swirl, 0.0f, 1.0f);
    return engine::Color{level, level, level, 1.0f};
  });
  return p;
}

int paintInterfaceArt(engine::AssetStore& assets) {
  int painted = 0;
  // `square` paints the sprite square, as wide as it is.
  auto paint = [&](const std::string& name, int w, int h, Drawing drawing, bool square = false) {
    auto* sprite = assets.find<engine::Sprite>(name);
    if (sprite == nullptr) {
      engine::Log::warning("interface art: no sprite '" + name + "' to paint");
      return;
    }
    int width = 0;
    int height = 0;
    sizeOf(*sprite, w, h, width, height);
    attach(assets, *sprite, width, square ? width : height, drawing);
    ++painted;
  };
  paint("joystickBase", 128, 128, {[](int w, int, int, int) { return interface_art::joystickBase(w); }});
  paint("joystickHandle", 64, 64, {[](int w, int, int, int) { return interface_art::joystickHandle(w); }});
  paint("healthBarBack", 520, 52, {[](int w, int h, int, int) { return interface_art::barBack(w, h); }});
  paint("healthBarFill", 520, 52, {[](int w, int h, int, int) { return interface_art::barFill(w, h); }});
  paint("endPanel", 180, 390, {[](int w, int h, int, int) { return interface_art::panel(w, h); }});
  paint("endButton", 520, 180, {[](int w, int h, int, int) { return interface_art::button(w, h); }});
  // The pause menu's round buttons; a scene without them (older data, tools) skips them.
  auto round = [&](const char* name, Drawing drawing) {
    if (assets.find<engine::Sprite>(name) != nullptr) paint(name, 128, 128, drawing);
  };
  const auto pause = [](int w, int, int open, int) { return interface_art::pauseButton(w, open != 0); };
  const auto sound = [](int w, int, int on, int) { return interface_art::soundSwitch(w, on != 0); };
  const auto vibration = [](int w, int, int on, int) { return interface_art::vibrationSwitch(w, on != 0); };
  round("pauseUp", {pause, 0});
  round("pauseDown", {pause, 1});
  round("soundOn", {sound, 1});
  round("soundOff", {sound, 0});
  round("vibrationOn", {vibration, 1});
  round("vibrationOff", {vibration, 0});
  round("switchPressed", {[](int w, int, int, int) { return interface_art::switchPressed(w); }});
  round("alertMark", {[](int w, int, int, int) { return interface_art::alertMark(w); }});
  // The masked fade's mask, when the scene has one.
  if (auto* mask = assets.find<engine::Texture>("fadeMask")) {
    mask->setPixelsLater(96, 192, [] { return interface_art::fadeMask(96, 192).rgba(); });
    ++painted;
  }
  // The flip-books have as many frames as the tutorial made sprites for.
  auto frames = [&](const std::string& stem) {
    int n = 0;
    while (assets.find<engine::Sprite>(stem + std::to_string(n)) != nullptr) ++n;
    return n;
  };
  const int slides = frames("fingerSlide");
  for (int i = 0; i < slides; ++i)
    paint("fingerSlide" + std::to_string(i), 220, 220,
          {[](int size, int, int frame, int count) { return interface_art::fingerSlide(frame, count, size); }, i, slides}, true);
  const int taps = frames("fingerTap");
  for (int i = 0; i < taps; ++i)
    paint("fingerTap" + std::to_string(i), 220, 220,
          {[](int size, int, int frame, int count) { return interface_art::fingerTap(frame, count, size); }, i, taps}, true);
  return painted;
}
