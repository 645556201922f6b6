/*
 * Turns a string into positioned quads: shape() decodes it once into glyph indices, LineBreaker
 * cuts these into ranges with widths in ems, and place() chooses a size, aligns the lines and
 * emits the quads. Neither the shaped text nor the em widths depend on the size, so best fit can
 * break the lines again at several sizes without decoding again. Negative glyph indices mark
 * entries without a glyph and must be skipped before a font lookup. measure() runs the same
 * breaker with an infinite width.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Both markers are negative, so a single g < 0 test skips them.
constexpr int kNewline = -1;
constexpr int kNoRoom = -2;  // control characters
// Widths are sums of floats: a line that fits exactly must not wrap for a rounding error.
constexpr float kSlack = 1e-3f;

// Refuses infinity and NaN too; NaN fails the first comparison.
bool positive(float v) { return v > 0.0f && std::isfinite(v); }

// The text as glyph indices, once per layout, whatever the size.
struct Shaped {
  // Parallel to glyphs: entry i of both is the same character, so a Line's range indexes either.
  std::vector<char32_t> codepoints;
  std::vector<int> glyphs;
};

Shaped shape(const FontAtlas& font, std::string_view text) {
  Shaped s;
  s.codepoints = Utf8::decode(text);
  s.glyphs.reserve(s.codepoints.size());
  for (char32_t& c : s.codepoints) {
    if (c == U'\n') {
      s.glyphs.push_back(kNewline);
      continue;
    }
    // Written back through the reference, so breakable() later sees the tab as a space too.
    if (c == U'\t') c = U' ';
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    s.glyphs.push_back(control ? kNoRoom : font.indexOrFallback(c));
  }
  return s;
}

bool breakable(char32_t c) { return c == U' '; }  // no-break space (U+00A0) holds words together

struct Line {
  // The range is half-open. An empty one is a blank line, which still takes a line's height.
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;  // ems
  bool splitsWord = false;  // wrapping broke a word too wide for the box at this line's end
};

class LineBreaker {
public:
  LineBreaker(const FontAtlas& font, const Shaped& text) : font_(font), text_(text) {}

  // A skipped control character leaves previous alone, so the glyphs on either side of it are
  // still kerned as a pair. place() moves its pen by the same rule; change both together or the
  // line boxes stop matching the glyphs.
  float widthOf(std::size_t begin, std::size_t end) const {
    float w = 0.0f;
    int previous = -1;
    for (std::size_t i = begin; i < end; ++i) {
      const int g = text_.glyphs[i];
      if (g < 0) continue;
      if (previous >= 0) w += font_.kerning(previous, g);
      w += font_.advance(font_.glyph(g));
      previous = g;
    }
    return w;
  }

  // Lines at a wrapping width in ems (infinite: no wrapping).
  std::vector<Line> lines(float wrapWidth) const {
    std::vector<Line> out;
    const std::size_t n = text_.glyphs.size();
    std::size_t start = 0;
    // Goes one past the last glyph so that the end of the text closes the last paragraph: "a\n"
    // gives two lines, the second empty.
    for (std::size_t i = 0; i <= n; ++i) {
      if (i < n && text_.glyphs[i] != kNewline) continue;
      paragraph(start, i, wrapWidth, out);
      start = i + 1;
    }
    return out;
  }

private:
  // Measures the range afresh, because the running width in paragraph() may include trimmed spaces
  // or a word that moves to the next line.
  void emit(std::size_t begin, std::size_t end, std::vector<Line>& out, bool splitsWord = false) const {
    out.push_back({begin, end, widthOf(begin, end), splitsWord});
  }

  // Fills a line until a visible character overflows it, then cuts and rescans from the start of
  // the next. With advances of 1, no kerning and a width of 5, "ab cdef" overflows at 'e' (5 + 1);
  // breakAt is at 'c', so the lines are "ab" and "cdef".
  void paragraph(std::size_t begin, std::size_t end, float wrapWidth, std::vector<Line>& out) const {
    if (!std::isfinite(wrapWidth)) {
      emit(begin, end, out);
      return;
    }
    std::size_t lineStart = begin;
    std::size_t i = begin;
    float width = 0.0f;
    int previous = -1;
    bool ink = false;         // a visible character is on the line
    bool afterSpace = false;
    // The value end means that no such word has been seen yet.
    std::size_t breakAt = end;  // where the last word on the line starts, after spaces
    bool inkBeforeBreak = false;
    while (i < end) {
      const int g = text_.glyphs[i];
      if (g < 0) {
        ++i;
        continue;
      }
      const char32_t c = text_.codepoints[i];
      const float add = font_.advance(font_.glyph(g)) + (previous >= 0 ? font_.kerning(previous, g) : 0.0f);
      const bool space = breakable(c);
      // Spaces never cause a wrap, and the first visible character is accepted however wide it is.
      // Each cut therefore moves forward, and the loop ends even at width 0.
      if (!space && ink && width + add > wrapWidth + kSlack) {
        // A word that starts here goes to the next line whole; one that started before
        // goes there from its start, unless it is the line's only word.
        std::size_t next = i;
        std::size_t lineEnd = i;
        // Without inkBeforeBreak, leading spaces alone would become a line; instead the word after
        // them is split.
        const bool wordBefore = !afterSpace && breakAt < end && breakAt > lineStart && inkBeforeBreak;
        if (wordBefore) {
          next = breakAt;
          lineEnd = breakAt;
        }
        while (lineEnd > lineStart && breakable(text_.codepoints[lineEnd - 1])) --lineEnd;
        emit(lineStart, lineEnd, out, !afterSpace && !wordBefore);
        // A word that moves down is scanned again from its first character, so all the line state
        // has to be reset.
        lineStart = i = next;
        width = 0.0f;
        previous = -1;
        ink = afterSpace = inkBeforeBreak = false;
        breakAt = end;
        continue;
      }
      // Must come before ink is updated: it records whether anything visible precedes this word.
      if (!space && afterSpace) {
        breakAt = i;
        inkBeforeBreak = ink;
      }
      afterSpace = space;
      ink = ink || !space;
      width += add;
      previous = g;
      ++i;
    }
    // Spaces at the paragraph's end stay and count in the width, unlike those at a wrap.
    emit(lineStart, end, out);
  }

  // Only references are kept, so the font and the shaped text must outlive the breaker.
  const FontAtlas& font_;
  const Shaped& text_;
};

// Best fit's test: every line inside the box and no word broken, which a smaller size
// may avoid.
bool fits(const std::vector<Line>& lines, float size, float lineHeight, const TextRect& box) {
  for (const Line& l : lines)
    if (l.width * size > box.width + kSlack || l.splitsWord) return false;
  // Counts all lines even when truncate is on, so best fit shrinks the text before any line is
  // dropped.
  return static_cast<float>(lines.size()) * lineHeight * size <= box.height + kSlack;
}

}  // namespace

Vec2 TextLayout::measure(const FontAtlas& font, std::string_view text, float size) {
  if (!positive(size) || text.empty()) return Vec2(0.0f);
  const Shaped shaped = shape(font, text);
  const std::vector<Line> lines = LineBreaker(font, shaped).lines(std::numeric_limits<float>::infinity());
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  return {widest * size, static_cast<float>(lines.size()) * font.lineHeight() * size};
}

TextLayout TextLayout::place(const FontAtlas& font, std::string_view text, const TextLayoutSettings& settings) {
  TextLayout out;
  const float spacing = positive(settings.lineSpacing) ? settings.lineSpacing : 1.0f;
  const float lineHeightEm = font.lineHeight() * spacing;
  const TextRect& box = settings.box;
  const Shaped shaped = shape(font, text);
  const LineBreaker breaker(font, shaped);
  auto linesAt = [&](float atSize) {
    // Lines are measured in ems, so the box is converted: a width of 260 at size 20 wraps at 13.
    return breaker.lines(settings.wrap && atSize > 0.0f ? std::max(box.width, 0.0f) / atSize
                                                        : std::numeric_limits<float>::infinity());
  };

  float size = settings.size;
  std::vector<Line> lines;
  if (settings.bestFit && positive(settings.minSize) && positive(settings.maxSize) &&
      settings.minSize <= settings.maxSize) {
    // Only whole sizes are tried: 10.5 to 12.9 tries 11 and 12. The fallback is minSize itself,
    // unrounded.
    int low = static_cast<int>(std::ceil(settings.minSize));
    int high = static_cast<int>(std::floor(std::min(settings.maxSize, 4096.0f)));
    size = settings.minSize;
    lines = linesAt(size);
    // A size that fails rules out the larger ones. From 10 to 40 the first try is 25, and if that
    // fits, the next is 33.
    while (low <= high) {  // the largest whole size that fits
      const int mid = low + (high - low) / 2;
      std::vector<Line> tried = linesAt(static_cast<float>(mid));
      if (fits(tried, static_cast<float>(mid), lineHeightEm, box)) {
        size = static_cast<float>(mid);
        lines = std::move(tried);
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
  } else {
    if (!positive(size) || text.empty()) return out;
    lines = linesAt(size);
  }
  // Set before the empty check, so empty text under best fit still reports its size.
  out.size = size;
  if (text.empty()) return out;

  const float lineHeight = lineHeightEm * size;
  std::size_t visible = lines.size();
  if (settings.truncate) {
    // The slack keeps a line that fits exactly, and the max below stops a negative count from
    // being cast to an unsigned type.
    const float room = std::floor((box.height + kSlack) / lineHeight);
    visible = std::min(visible, static_cast<std::size_t>(std::max(room, 0.0f)));
  }
  const float blockHeight = static_cast<float>(visible) * lineHeight;
  float top = box.yMax();
  // With y up, a block 50 high in a box 90 high at y 0 has its top at 70, leaving 20 on both
  // sides.
  if (settings.vertical == TextLayoutSettings::Vertical::Middle) top = box.y + (box.height + blockHeight) * 0.5f;
  else if (settings.vertical == TextLayoutSettings::Vertical::Bottom) top = box.y + blockHeight;
  // Half of any spacing beyond the font's own goes above the glyphs.
  const float above = (lineHeight - (font.ascent() - font.descent()) * size) * 0.5f;

  float widest = 0.0f;
  for (std::size_t k = 0; k < visible; ++k) {
    const Line& line = lines[k];
    const float width = line.width * size;
    widest = std::max(widest, width);
    float pen = box.x;
    if (settings.horizontal == TextLayoutSettings::Horizontal::Center) pen = box.x + (box.width - width) * 0.5f;
    else if (settings.horizontal == TextLayoutSettings::Horizontal::Right) pen = box.xMax() - width;
    const float lineTop = top - static_cast<float>(k) * lineHeight;
    // Added for blank lines too, so PlacedGlyph::line indexes this list.
    out.lines.push_back({pen, lineTop - lineHeight, width, lineHeight});
    const float baseline = lineTop - above - font.ascent() * size;
    int previous = -1;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const int g = shaped.glyphs[i];
      if (g < 0) continue;
      if (previous >= 0) pen += font.kerning(previous, g) * size;
      const FontGlyph& glyph = font.glyph(g);
      // Captures pen by reference, so each quad, given in ems from the pen and baseline, lands at
      // the current position.
      const auto put = [&](const TextRect& q, const std::array<float, 4>& uv) {
        out.glyphs.push_back({{pen + q.x * size, baseline + q.y * size, q.width * size, q.height * size}, uv,
                              shaped.codepoints[i], static_cast<std::uint32_t>(k)});
      };
      // A glyph the font builds of others is drawn as its components, a quad each.
      for (const FontComponent& c : font.components(g))
        if (font.picture(c).width > 0 && font.picture(c).height > 0) put(font.quad(c), font.uv(c));
      // A blank has an empty picture: it adds no quad but still moves the pen.
      if (glyph.width > 0 && glyph.height > 0) put(font.quad(glyph), font.uv(glyph));
      pen += font.advance(glyph) * size;
      previous = g;
    }
  }
  out.extent = {widest, blockHeight};
  return out;
}

}  // namespace engine
