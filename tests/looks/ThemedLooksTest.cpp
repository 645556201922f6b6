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
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "gameplay/GhostBuster.h"
#include "level/DecorationTemplate.h"
#include "level/LevelLoaderAsync.h"
#include "shared/ObjectList.h"
#include "support/RecordingScreen.h"
#include "support/TempFolder.h"
#include "theme/ThemeList.h"
#include "theme/ThemeManager.h"

namespace {

using engine::Color;

// A whole run of the game on a recording screen. The order of the members matters: the host is
// built on the screen, so the screen is declared before it and outlives it. A test calls frames()
// before it asks for drawn colours, since these come from the recorded draws and not from the
// scene as it stands.
struct Played {
  GameData data = GameData::locate("");
  std::vector<LevelEntry> levels;
  RecordingScreen screen;
  GameHost played;

  // The preferences stay in memory unless the options name a file, so tests that name none cannot
  // pass a theme choice on to each other.
  explicit Played(const HeadlessOptions& options)
      : screen(false, options.prefsFile.empty() ? RecordingScreen::Prefs::InMemory : RecordingScreen::Prefs::FromOptions),
        played(screen, hostOptions(options)) {
    std::vector<engine::LoadProblem> problems;
    // gtest's fatal assertions cannot be used in a constructor, so a failed load or start is
    // recorded here and the test body still runs.
    EXPECT_TRUE(data.readLevels(levels, problems));
    EXPECT_EQ(played.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  }
  // Static because the constructor calls it while the members are still being initialised.
  static HostOptions hostOptions(const HeadlessOptions& game) {
    HostOptions options;
    options.game = game;
    return options;
  }
  engine::RecordingGraphicsBackend& gpu() { return screen.gpu(); }

  // Looked up afresh on each call; it needs a started game whose scene holds a ThemeManager.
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
    // The record holds ids, not pointers, so each is resolved again here. An id that no longer
    // leads to a renderer, or whose renderer has no material, is passed over.
    for (engine::ObjectId id : scenes.back().renderers)
      if (auto* r = dynamic_cast<engine::Renderer*>(engine::EngineObject::find(id)); r != nullptr && r->sharedMaterial())
        colours.emplace(r->object().name(), r->sharedMaterial()->color());
    return colours;
  }
  static Color colourOf(const std::map<std::string, Color>& drawn, const std::string& name) {
    // A name that was not drawn fails the test with the list of names that were, then gives a
    // default colour so the remaining checks still run.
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

// Returns a value, so it cannot use a fatal assertion: a missing object records two failures, for
// the object and for the component, and gives null.
template <class T>
T* componentOf(engine::World& world, const char* object) {
  engine::SceneObject* found = world.findObject(object);
  EXPECT_NE(found, nullptr) << object;
  T* c = found != nullptr ? found->getComponent<T>() : nullptr;
  EXPECT_NE(c, nullptr) << object;
  return c;
}

TEST(ThemedLooks, SwitchingThemeChangesTheColoursTheRendererIsHandedEverywhere) {
  HeadlessOptions options;
  options.level = 1;  // a level with a guard and its cone
  Played p(options);
  // Created after the game has started, so the count at the end covers the frames and the theme
  // switches, not the loading.
  engine::LogCapture log;
  p.frames(5);
  EXPECT_EQ(p.manager().CurrentThemeIndex(), 0) << "a first run starts in the first theme";

  // The game starts in theme 0, so three steps of NextTheme() reach 1, 2 and then 0 again by
  // wrapping round. A change in the number of shipped themes changes this list, here and in the
  // tests below.
  for (int index : {1, 2, 0}) {
    p.manager().NextTheme();
    // The switch shows in the records only once a frame has been drawn after it, and
    // drawnColours() reads the last one.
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
    // The background belongs to no renderer, so it is read from the camera; the panel and the
    // button below are likewise read from their Image components.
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
  // The sums run from 0 for black to 3 for white, so 0.2 means less than 0.07 a channel on average
  // and 0.8 less than 0.27. They are read from the theme itself, because the loop has ended back
  // in theme 0.
  EXPECT_LT(night.r + night.g + night.b, 0.2f);
  EXPECT_LT(floor.r + floor.g + floor.b, 0.8f);
  p.played.game().quit();
}

TEST(ThemedLooks, EveryKindOfSetterInTheShippedSceneCarriesTheTheme) {
  // The doorstep before the room and the theme button show one setter of each kind at work.
  HeadlessOptions options;
  options.level = 0;
  Played p(options);
  engine::LogCapture log;
  p.frames(2);
  engine::World& world = p.played.world();
  for (int index : {1, 2, 0}) {
    p.manager().NextTheme();
    p.frames(2);
    const ThemeData& theme = p.theme(index);
    const std::string what = theme.name();
    auto object = [&theme](const char* key) { return theme.GetObjectThemeValue(key); };
    auto* mat = componentOf<engine::MeshRenderer>(world, "Mat");
    ASSERT_NE(mat, nullptr);
    // Pointers are compared here and for the mesh and sprites: the object must be using the
    // theme's own asset, and an equal copy would fail.
    EXPECT_EQ(mat->sharedMaterial(), object("doormat")) << what;
    EXPECT_EQ(mat->getComponent<engine::MeshFilter>()->mesh(), object("doormatShape")) << what;
    auto* sign = componentOf<engine::SpriteRenderer>(world, "Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->sprite(), object("icon")) << what;
    EXPECT_EQ(sign->color(), theme.GetColorThemeValue("sign")) << what;
    auto* icon = componentOf<engine::Image>(world, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite.get(), object("icon")) << what;
    // The whole list is compared, so a colour left over from the theme before would fail even with
    // the new one in front.
    EXPECT_EQ(componentOf<engine::ParticleSystem>(world, "Motes")->main.startColor.colors,
              std::vector<Color>{theme.GetColorThemeValue("motes")})
        << what;
    auto* porch = componentOf<engine::MeshRenderer>(world, "PorchLight");
    ASSERT_NE(porch, nullptr);
    // A float of the theme arrives as a material property, so it is read back from the renderer's
    // material under the property's name.
    EXPECT_FLOAT_EQ(porch->material()->getFloat("_Flash"), theme.GetFloatThemeValue("porchLight")) << what;
    // One decoration at a time, the theme's.
    const engine::Transform& spot = world.findObject("DecorationSpot")->transform();
    std::vector<const engine::SceneObject*> standing;
    // An object asked to be destroyed can still be among the children, so the decoration of the
    // theme before is left out of the count.
    for (const engine::Transform* child : spot.children())
      if (!child->object().isDestroyRequested()) standing.push_back(&child->object());
    ASSERT_EQ(standing.size(), 1u) << what;
    const auto* decoration = dynamic_cast<const engine::SceneObject*>(object("decoration"));
    ASSERT_NE(decoration, nullptr) << what;
    // rfind with position 0 tests for a prefix: "Lamp 2" starts with "Lamp" and gives 0, while
    // "Old Lamp" gives npos. The standing object may thus carry more after the template's name.
    EXPECT_EQ(standing.front()->name().rfind(decoration->name(), 0), 0u) << standing.front()->name();
    EXPECT_TRUE(standing.front()->activeInHierarchy()) << what;
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "theme key not found"), 0u);
  p.played.game().quit();
}

TEST(ThemedLooks, ALevelThatNamesItsThemeIsPlayedInItAndThePlayersChoiceComesBackAfter) {
  HeadlessOptions options;
  options.level = 12;  // Night Watch names its theme; the player's is the first
  Played p(options);
  p.frames(3);
  // Fetched by its asset name, since the player's index stays at 0 and says nothing of the theme
  // in play.
  const ThemeData& night = *p.played.game().assets().find<ThemeData>("themeNightWatch");
  EXPECT_EQ(Played::colourOf(p.drawnColours(), "Floor"), night.GetColorThemeValue("floor"));
  EXPECT_EQ(engine::Camera::main(p.played.world())->backgroundColor(), night.GetColorThemeValue("background"));
  EXPECT_EQ(p.manager().CurrentThemeIndex(), 0) << "the player's choice is left as it was";

  // Moving on to a level in the same run is what shows that the first level's theme was only
  // borrowed; a new run would start from the player's choice anyway.
  p.played.world().findObjectOfType<LevelLoaderAsync>()->StartLoadingLevel(1);
  p.frames(4);
  // Again a prefix test: the running level's name begins with that of entry 1 in the list of
  // levels.
  EXPECT_EQ(p.played.game().currentLevel()->name().rfind(p.played.game().assets().find<ObjectList>("levels")->at(1)->name(), 0), 0u);
  EXPECT_EQ(Played::colourOf(p.drawnColours(), "Floor"), p.theme(0).GetColorThemeValue("floor"));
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
    // The expected meshes come from the theme's own entries, whatever their keys. Being a set, it
    // counts two templates of one shape once, as the set of drawn meshes does.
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
      // The mesh name without its prefix is also the colour's key: "Decoration lamp" loses 11
      // characters and leaves "lamp". A new shape therefore needs a theme colour of the same name.
      const std::string key = mesh.substr(std::string("Decoration ").size());
      EXPECT_EQ(r->sharedMaterial()->color(), theme.GetColorThemeValue(key)) << theme.name() << " " << mesh;
    }
    // The colour check sits inside the loop and would pass unseen if no part were drawn; this
    // bound rules that out.
    EXPECT_GE(parts, 6) << theme.name();
    // Equal sets check both ways: no shape from another theme is left standing, and none of this
    // theme's is missing.
    EXPECT_EQ(drawn, shapes) << theme.name() << ": the theme's shapes, and every one of them";
  }
  // Stricter than the tests above: no warning of any kind is allowed, not just one about a missing
  // key.
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
  p.played.game().quit();
}

TEST(ThemedLooks, TheChosenThemeIsTheFirstSeenOnTheNextRun) {
  // Declared before both games, so the folder with the preferences file is still there when the
  // second one reads it.
  testing_support::TempFolder folder;
  HeadlessOptions options;
  options.level = 0;
  options.prefsFile = (folder.path / "preferences.json").string();
  {
    // The inner scope destroys the first game before the second is built on the same options, so
    // the choice can only come back through the file.
    Played p(options);
    p.frames(3);
    p.manager().NextTheme();
    p.manager().NextTheme();
    p.frames(1);
    p.played.game().quit();
  }
  // The very first frame drawn is already in the stored theme: the level, its looks and
  // the camera's background, never the default colours first.
  Played p(options);
  // A single frame, where the other tests run two or more: a theme applied one frame late would
  // show here.
  p.frames(1);
  EXPECT_EQ(p.manager().CurrentThemeIndex(), 2);
  EXPECT_EQ(Played::colourOf(p.drawnColours(), "Floor"), p.theme(2).GetColorThemeValue("floor"));
  EXPECT_EQ(engine::Camera::main(p.played.world())->backgroundColor(), p.theme(2).GetColorThemeValue("background"));
  p.played.game().quit();
}

}  // namespace
