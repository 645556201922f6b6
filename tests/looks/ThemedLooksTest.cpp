// The whole game in a theme: the colours the renderer is handed (the level's looks and the
// camera's background) and the interface's, before and after the player switches theme,
// and the choice read back on the next run.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/GameHost.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "gameplay/GhostBuster.h"
#include "level/DecorationTemplate.h"
#include "support/RecordingScreen.h"
#include "support/TempFolder.h"
#include "theme/ThemeList.h"
#include "theme/ThemeManager.h"

namespace {

using engine::Color;

struct Played {
  GameData data = GameData::locate("");
  std::vector<LevelEntry> levels;
  RecordingScreen screen;
  GameHost played;

  explicit Played(const HeadlessOptions& options)
      : screen(false, options.prefsFile.empty() ? RecordingScreen::Prefs::InMemory : RecordingScreen::Prefs::FromOptions),
        played(screen, hostOptions(options)) {
    std::vector<engine::LoadProblem> problems;
    EXPECT_TRUE(data.readLevels(levels, problems));
    EXPECT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  }
  static HostOptions hostOptions(const HeadlessOptions& game) {
    HostOptions options;
    options.game = game;
    return options;
  }
  engine::RecordingGraphicsBackend& gpu() { return screen.gpu(); }

  ThemeManager& manager() { return *played.world().findObjectOfType<ThemeManager>(); }
  const ThemeData& theme(int index) {
    return *played.game().assets().find<ThemeList>("themes")->at(index);
  }
  // The colour of every renderer in the last frame's scene, by its object's name (the
  // first of each name).
  std::map<std::string, Color> drawnColours() {
    std::map<std::string, Color> colours;
    const std::vector<engine::DrawRecord> scenes = gpu().recordsOf(engine::DrawKind::Scene);
    EXPECT_FALSE(scenes.empty());
    if (scenes.empty()) return colours;
    for (engine::ObjectId id : scenes.back().renderers)
      if (auto* r = dynamic_cast<engine::Renderer*>(engine::EngineObject::find(id)); r != nullptr && r->sharedMaterial())
        colours.emplace(r->object().name(), r->sharedMaterial()->color());
    return colours;
  }
  static Color colourOf(const std::map<std::string, Color>& drawn, const std::string& name) {
    auto it = drawn.find(name);
    if (it != drawn.end()) return it->second;
    std::string names;
    for (const auto& [n, c] : drawn) names += n + " ";
    ADD_FAILURE() << name << " is not drawn; drawn: " << names;
    return {};
  }
  Color imageColour(const char* name) { return played.world().findObject(name)->getComponent<engine::Image>()->color; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) played.frame();
  }
};

TEST(ThemedLooks, SwitchingThemeChangesTheColoursTheRendererIsHandedEverywhere) {
  HeadlessOptions options;
  options.level = 1;  // a level with a guard and its cone
  Played p(options);
  engine::LogCapture log;
  p.frames(5);
  EXPECT_EQ(p.manager().CurrentThemeIndex(), 0) << "a first run starts in the first theme";

  for (int index : {1, 2, 0}) {
    p.manager().NextTheme();
    p.frames(2);
    const ThemeData& theme = p.theme(index);
    const std::map<std::string, Color> drawn = p.drawnColours();
    const std::string what = theme.name();
    // The floor's tiles are tinted by its colour; walls, ghost, cones take theirs whole.
    EXPECT_EQ(Played::colourOf(drawn, "Floor"), theme.GetColorThemeValue("floor")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "FloorPlinth"), theme.GetColorThemeValue("floorEdge")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "GhostHead"), theme.GetColorThemeValue("ghost")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "Wall0"), theme.GetColorThemeValue("wall")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "BedBlanket"), theme.GetColorThemeValue("blanket")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "BusterCap"), theme.GetColorThemeValue("busterCap")) << what;
    EXPECT_EQ(Played::colourOf(drawn, "VisionFan"), theme.GetColorThemeValue("cone")) << what;
    EXPECT_EQ(engine::Camera::main(p.played.world())->backgroundColor(), theme.GetColorThemeValue("background")) << what;
    // The shot's sparks are born in the theme's colours (particles already flying keep theirs).
    const engine::ParticleSystem* sparks = p.played.world().findObjectOfType<GhostBuster>()->fx.get();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->main.startColor.colors.front(), theme.GetColorThemeValue("spark")) << what;
    EXPECT_EQ(p.imageColour("PausePanel"), theme.GetColorThemeValue("panel")) << what;
    EXPECT_EQ(p.imageColour("ThemeButton"), theme.GetColorThemeValue("button")) << what;
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "theme key not found"), 0u) << "every shipped theme is complete";

  // Night Watch is dark: its background and floor are far from the day's.
  const Color night = p.theme(2).GetColorThemeValue("background");
  const Color floor = p.theme(2).GetColorThemeValue("floor");
  EXPECT_LT(night.r + night.g + night.b, 0.2f);
  EXPECT_LT(floor.r + floor.g + floor.b, 0.8f);
  p.played.game().quit();
}

TEST(ThemedLooks, TheDecorationsAreDrawnWithEachThemesTemplatesInItsColours) {
  HeadlessOptions options;
  options.level = 4;
  Played p(options);
  engine::LogCapture log;
  p.frames(3);
  for (int index : {1, 2, 0}) {
    p.manager().NextTheme();
    p.frames(2);
    const ThemeData& theme = p.theme(index);
    std::set<std::string> shapes;
    for (const auto& [key, value] : theme.themeRefereceValues.entries())
      if (const auto* t = dynamic_cast<const DecorationTemplate*>(value.get())) shapes.insert("Decoration " + t->shape);
    ASSERT_FALSE(shapes.empty()) << theme.name() << " names its decoration templates";
    std::set<std::string> drawn;
    int parts = 0;
    const std::vector<engine::DrawRecord> scenes = p.gpu().recordsOf(engine::DrawKind::Scene);
    ASSERT_FALSE(scenes.empty());
    for (engine::ObjectId id : scenes.back().renderers) {
      auto* r = dynamic_cast<engine::Renderer*>(engine::EngineObject::find(id));
      if (r == nullptr || r->object().name() != "DecorationPart") continue;
      ++parts;
      const std::string mesh = r->object().getComponent<engine::MeshFilter>()->mesh()->name();
      drawn.insert(mesh);
      const std::string key = mesh.substr(std::string("Decoration ").size());
      EXPECT_EQ(r->sharedMaterial()->color(), theme.GetColorThemeValue(key)) << theme.name() << " " << mesh;
    }
    EXPECT_GE(parts, 6) << theme.name();
    EXPECT_EQ(drawn, shapes) << theme.name() << ": the theme's shapes, and every one of them";
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
  p.played.game().quit();
}

TEST(ThemedLooks, TheChosenThemeIsTheFirstSeenOnTheNextRun) {
  testing_support::TempFolder folder;
  HeadlessOptions options;
  options.level = 0;
  options.prefsFile = (folder.path / "preferences.json").string();
  {
    Played p(options);
    p.frames(3);
    p.manager().NextTheme();
    p.manager().NextTheme();
    p.frames(1);
    p.played.game().quit();
  }
  Played p(options);
  p.frames(2);
  EXPECT_EQ(p.manager().CurrentThemeIndex(), 2);
  EXPECT_EQ(Played::colourOf(p.drawnColours(), "Floor"), p.theme(2).GetColorThemeValue("floor"));
  EXPECT_EQ(engine::Camera::main(p.played.world())->backgroundColor(), p.theme(2).GetColorThemeValue("background"));
  p.played.game().quit();
}

}  // namespace
