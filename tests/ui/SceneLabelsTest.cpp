// Every label of the shipped scene, with every text it can show, laid out as the painter
// draws it: whole, inside its rectangle, and that rectangle inside the screen, on phones
// from tall to tablet-wide.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/text/FontLoader.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialType.h"

using namespace engine;

namespace {

// Tolerance for rounding in the edge comparisons; anything further out is a real overflow.
constexpr float kSlack = 0.01f;

// Puts the loaded renderer in place for the test's lifetime. `loaded` must be declared before
// `previous`, whose initialiser uses it. The destructor's body runs before the members are
// destroyed, so the earlier renderer is back before this one is freed. With no font found nothing
// is installed, and nothing is put back.
struct Fonts {
  FontLoader::Result loaded = FontLoader::load(FontLoader::defaultFolder());
  const TextRenderer* previous = loaded.renderer ? TextRenderer::install(loaded.renderer.get()) : nullptr;
  ~Fonts() {
    if (loaded.renderer) TextRenderer::install(previous);
  }
};

// Goes up through the parents and puts each name in front, so the root comes first. It serves to
// name the label in failure messages.
std::string pathOf(const SceneObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->object().name() + "/" + path;
  return path;
}

// What a label can show: its own text, and for the tutorial's caption every sequence's.
std::vector<std::string> textsOf(Text& label, testing_support::GameFixture& g) {
  // A label without text of its own adds none. The result depends on the label's current text, so
  // it has to be asked for before that is replaced.
  std::vector<std::string> texts;
  if (!label.text.empty()) texts.push_back(label.text);
  for (TutorialManager* manager : g.find("Canvas").getComponentsInChildren<TutorialManager>(true))
    if (manager->tutorialTextUI.get() == &label)
      for (Asset* asset : g.assets.all())
        if (auto* sequence = dynamic_cast<TutorialType*>(asset)) texts.push_back(sequence->text);
  return texts;
}

// Counts decoded code points above the space, so a multi-byte character is one and blanks and line
// breaks are none: "Tap to fight the reaper!" gives 20.
std::size_t visibleCharacters(const std::string& text) {
  std::size_t n = 0;
  for (char32_t c : Utf8::decode(text))
    if (c > U' ') ++n;
  return n;
}

}  // namespace

TEST(SceneLabels, EveryTextFitsItsLabelAndEveryLabelTheScreen) {
  Fonts fonts;
  if (!fonts.loaded.renderer) GTEST_SKIP() << "no font to lay the labels out with";
  testing_support::GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  g.world.frame();
  SceneObject& canvasObject = g.find("Canvas");
  Canvas* canvas = canvasObject.getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  const std::vector<Text*> labels = canvasObject.getComponentsInChildren<Text>(true);
  std::set<std::string> captions;
  for (Text* label : labels)
    for (const std::string& text : textsOf(*label, g)) captions.insert(text);
  // Keeps the loops below from passing on too few labels or without the tutorial's sequences.
  ASSERT_GE(labels.size(), 5U) << "the tutorial caption, two titles, two buttons";
  ASSERT_TRUE(captions.count("Tap to fight the reaper!") == 1 && captions.count("Possessed!") == 1);

  // 390x844 and 1080x2340 phones, the tallest and widest shapes the game takes (9:21,
  // 3:4) and a 3:4 tablet.
  const Vec2 screens[] = {{390, 844}, {1080, 2340}, {900, 2100}, {768, 1024}, {1536, 2048}};
  for (const Vec2 screen : screens) {
    g.input.setScreenSize(screen);
    // The new size is taken up in a frame and the layout then brought up to date, so the corners
    // read below belong to this screen.
    g.world.frame();
    canvas->updateLayout();
    for (Text* label : labels) {
      const std::string where = pathOf(label->object()) + " at " + std::to_string(int(screen.x)) + "x" +
                                std::to_string(int(screen.y));
      // The rectangle on the screen (the canvas is an overlay: world space is pixels).
      for (const Vec3& corner : label->rectTransform().worldCorners()) {
        EXPECT_GE(corner.x, -kSlack) << where;
        EXPECT_LE(corner.x, screen.x + kSlack) << where;
        EXPECT_GE(corner.y, -kSlack) << where;
        EXPECT_LE(corner.y, screen.y + kSlack) << where;
      }
      const Rect box = label->rectTransform().rect();
      // The label is borrowed for the trial texts and gets its own back below; otherwise the next
      // screen would take the last trial text for the label's own.
      const std::string kept = label->text;
      for (const std::string& text : textsOf(*label, g)) {
        label->text = text;
        const std::optional<TextLayout> placed = label->layout();
        ASSERT_TRUE(placed.has_value());
        // One glyph for each visible character; fewer would mean that part of the text was
        // dropped.
        EXPECT_EQ(placed->glyphs.size(), visibleCharacters(text)) << where << ": \"" << text << "\" is not whole";
        // A best-fit label may shrink down to its minimum size, any other must keep its full font
        // size.
        EXPECT_GE(placed->size, label->bestFit ? label->minSize : label->fontSize) << where;
        // Lines and box are both in the label's own units, so no screen scale enters here.
        for (const TextRect& line : placed->lines) {
          EXPECT_GE(line.x, box.xMin() - kSlack) << where << ": \"" << text << "\"";
          EXPECT_LE(line.xMax(), box.xMax() + kSlack) << where << ": \"" << text << "\"";
          EXPECT_GE(line.y, box.yMin() - kSlack) << where << ": \"" << text << "\"";
          EXPECT_LE(line.yMax(), box.yMax() + kSlack) << where << ": \"" << text << "\"";
        }
      }
      label->text = kept;
    }
  }
}
