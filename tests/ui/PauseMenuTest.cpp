// The pause menu: the switches read from and written to the preferences store, the pause
// button's two states and its hiding, the two-state toggle button, the show-and-hide group,
// the time scale, and the whole game paused, resumed, restarted and switched by touch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "ui/PauseBehaviour.h"
#include "ui/PauseMangerBehaviour.h"
#include "ui/ToggleButtonBehaviour.h"
#include "ui/ToggleHideUI.h"
#include "ui/UIPauseMenuReload.h"

namespace {

using engine::Ref;
using testing_support::GameFixture;

// A pause manager on its own, its fields assigned, created over `prefs`.
struct Menu {
  engine::World world;
  engine::AssetStore assets;
  engine::MemoryPreferences prefs;
  // The references below are bound in declaration order while Menu is constructed, so `world` and
  // `assets` must stay above them, and `button` above the `image` added to it.
  SharedBool& open = assets.create<SharedBool>("isOpen");
  SharedBool& sound = assets.create<SharedBool>("sound");
  SharedBool& vibration = assets.create<SharedBool>("vibration");
  FixedBool& hides = assets.create<FixedBool>("hides");
  Signal& opened = assets.create<Signal>("opened");
  Signal& closed = assets.create<Signal>("closed");
  engine::Sprite& up = assets.create<engine::Sprite>("up");
  engine::Sprite& down = assets.create<engine::Sprite>("down");
  engine::SceneObject& button = world.createObject("Button");
  engine::Image& image = button.addComponent<engine::Image>();
  std::vector<std::string> heard;
  PauseMangerBehaviour* pause = nullptr;

  // Each pair is a preference key and its integer. With the default argument the store stays
  // empty, which is the state of a first start.
  explicit Menu(const std::vector<std::pair<const char*, int>>& stored = {}) {
    world.setPreferences(&prefs);
    // Stored before the manager exists: its switches are read once, at creation, so a value
    // written later would not reach them.
    for (const auto& [key, value] : stored) prefs.setInt(key, value);
    // Both signals write into one list, so a test can check the order of openings and closings as
    // well as their number.
    opened.bind(button, [this] { heard.push_back("open"); });
    closed.bind(button, [this] { heard.push_back("close"); });
    // Fields first, as scene data fills them, then the creation that reads the store.
    engine::SceneObject& o = world.createObject("Pause");
    // While the object is inactive, adding the component does not yet run its creation. The
    // setActive(true) below does, and by then every field is assigned; without this line the
    // manager would start with empty references.
    o.setActive(false);
    pause = &o.addComponent<PauseMangerBehaviour>();
    pause->onOpenPanel = Ref<Signal>(opened);
    pause->onClosePanel = Ref<Signal>(closed);
    pause->isOpen = Ref<SharedBool>(open);
    pause->AudioStatus = Ref<SharedBool>(sound);
    pause->VibrationStatus = Ref<SharedBool>(vibration);
    pause->isToHideOnEndScreen = Ref<FixedBool>(hides);
    pause->spritePauseUp = Ref<engine::Sprite>(up);
    pause->spritePauseDown = Ref<engine::Sprite>(down);
    pause->imageButtonPause = Ref<engine::Image>(image);
    o.setActive(true);
    world.frame();
  }
};

// A missing key and a stored 1 both give on; other stored numbers give off. The flags are shared
// assets, so the test reads them directly and needs nothing from the manager.
TEST(PauseMangerBehaviour, SwitchesAreReadAtCreationAndOnlyAStoredOneIsOn) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    bool sound, vibration;
  };
  const Case cases[] = {
      {"empty store", {}, true, true},
      {"both 1", {{"audioON", 1}, {"vibrationON", 1}}, true, true},
      {"both 0", {{"audioON", 0}, {"vibrationON", 0}}, false, false},
      {"2 and -1 read as off", {{"audioON", 2}, {"vibrationON", -1}}, false, false},
  };
  for (const Case& c : cases) {
    Menu m(c.stored);
    EXPECT_EQ(m.sound.get(), c.sound) << c.name;
    EXPECT_EQ(m.vibration.get(), c.vibration) << c.name;
  }
  // A stored 2 is normalised by the next Save, which writes both keys.
  Menu m({{"audioON", 2}});
  // The stored 2 was read as off, so Save writes 0 for it. The vibration key was missing and
  // therefore read as on, so Save creates it with 1.
  m.pause->Save();
  // The fallback 7 is a value that Save does not write here, so a key left out of the store would
  // show up as 7 and fail the check.
  EXPECT_EQ(m.prefs.getInt("audioON", 7), 0);
  EXPECT_EQ(m.prefs.getInt("vibrationON", 7), 1);
  // The flags are changed behind the manager's back, so the second Save proves that it takes the
  // values from the shared flags at the moment of the call, not from what it read at creation.
  m.sound.set(true);
  m.vibration.set(false);
  m.pause->Save();
  EXPECT_EQ(m.prefs.getInt("audioON", 7), 1);
  EXPECT_EQ(m.prefs.getInt("vibrationON", 7), 0);
}

TEST(PauseMangerBehaviour, EachPressFlipsThePanelSpriteAndEvent) {
  Menu m;
  // Menu assigns no sprite to the image itself, so the closed state's picture is put there before
  // the first press.
  m.image.sprite = Ref<engine::Sprite>(m.up);
  m.pause->ClickedPauseButton();
  EXPECT_TRUE(m.open.get());
  EXPECT_EQ(m.image.sprite.get(), &m.down);
  EXPECT_EQ(m.pause->GetPauseButtonSprite(), &m.down);
  m.pause->ClickedPauseButton();
  EXPECT_FALSE(m.open.get());
  EXPECT_EQ(m.image.sprite.get(), &m.up);
  EXPECT_EQ(m.pause->GetPauseButtonSprite(), &m.up);
  // Comparing the whole list proves one signal for each press, in this order; a second "open" or a
  // stray "close" would fail.
  EXPECT_EQ(m.heard, (std::vector<std::string>{"open", "close"}));
  EXPECT_EQ(m.world.time().timeScale(), 1.0f) << "time is the pause behaviour's, not the manager's";
}

TEST(PauseMangerBehaviour, HidesTheButtonOnEndScreensOnlyWhenAskedTo) {
  for (bool hides : {false, true}) {
    Menu m;
    // Set after Menu has already created the manager, so the value must be read when
    // HideOnEndScreen runs. Read at creation, it would be the same in both rounds and one of them
    // would fail.
    m.hides.setInitialValue(hides);
    m.pause->HideOnEndScreen();
    // The second call must leave the button as the first did: hiding is a one-way step, and a
    // toggle would bring the button back here.
    m.pause->HideOnEndScreen();
    EXPECT_EQ(m.button.activeSelf(), !hides);
  }
}

// The toggle is given sprites and a flag but neither its image nor its button; the checks after
// the first frame show that it finds both on its own object.
TEST(ToggleButtonBehaviour, SetsUpItsButtonAndShowsTheSwitchOnlyWhenAsked) {
  engine::World world;
  engine::AssetStore assets;
  SharedBool& flag = assets.create<SharedBool>("flag");
  engine::Sprite& on = assets.create<engine::Sprite>("on");
  engine::Sprite& off = assets.create<engine::Sprite>("off");
  engine::Sprite& pressed = assets.create<engine::Sprite>("pressed");
  engine::Sprite& selected = assets.create<engine::Sprite>("selected");
  engine::SceneObject& o = world.createObject("Toggle");
  auto& image = o.addComponent<engine::Image>();
  auto& button = o.addComponent<engine::Button>();
  // Set before the toggle starts, so that the check below can tell whether writing the pressed
  // sprite replaced the button's whole sprite set or just that one entry.
  button.sprites.selected = Ref<engine::Sprite>(selected);
  auto& toggle = o.addComponent<ToggleButtonBehaviour>();
  toggle.onSprite = Ref<engine::Sprite>(on);
  toggle.offSprite = Ref<engine::Sprite>(off);
  toggle.pressedSprite = Ref<engine::Sprite>(pressed);
  toggle.toggleVariable = Ref<SharedBool>(flag);
  // The flag must be on before the first frame, because the picture shown after that frame is
  // taken from it.
  flag.set(true);
  world.frame();
  EXPECT_EQ(toggle.image.get(), &image);
  EXPECT_EQ(toggle.button.get(), &button);
  EXPECT_EQ(button.transition, engine::Button::Transition::SpriteSwap);
  EXPECT_EQ(button.sprites.pressed.get(), &pressed);
  EXPECT_EQ(button.sprites.selected.get(), &selected) << "the other state sprites stay";
  EXPECT_EQ(image.sprite.get(), &on);

  // Changing the flag and showing it are two separate calls. Toggle alone leaves the old picture,
  // so whoever calls it has to follow with UpdateSprite.
  toggle.Toggle();
  EXPECT_FALSE(flag.get());
  EXPECT_EQ(image.sprite.get(), &on) << "the picture waits for UpdateSprite";
  toggle.UpdateSprite();
  EXPECT_EQ(image.sprite.get(), &off);
}

TEST(ToggleHideUI, ItsOwnObjectTurnsClearWhileTheOthersAndTheirSubtreesGo) {
  engine::World world;
  engine::SceneObject& self = world.createObject("Self");
  auto& selfImage = self.addComponent<engine::Image>();
  engine::SceneObject& caption = world.createObject("Caption");
  caption.transform().setParent(&self.transform());
  auto& label = caption.addComponent<engine::Text>();
  engine::SceneObject& panel = world.createObject("Panel");
  engine::SceneObject& child = world.createObject("Child");
  child.transform().setParent(&panel.transform());
  engine::SceneObject& grandchild = world.createObject("Grandchild");
  grandchild.transform().setParent(&child.transform());
  auto& hide = self.addComponent<ToggleHideUI>();
  // The list holds the component's own object and a foreign one, which are treated differently:
  // its own object stays active and only loses its colours, while the panel is deactivated.
  hide.images = {Ref<engine::SceneObject>(self), Ref<engine::SceneObject>(panel)};
  world.frame();

  // The group starts out shown, so the first Toggle hides it.
  hide.Toggle();
  EXPECT_FALSE(hide.state);
  EXPECT_TRUE(self.activeSelf());
  EXPECT_EQ(selfImage.color, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(label.color, (engine::Color{0, 0, 0, 0}));
  // activeSelf is an object's own flag and does not follow its parent's. Checking it on all three
  // levels proves that child and grandchild were switched off themselves, not merely hidden along
  // with the panel.
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(child.activeSelf());
  EXPECT_FALSE(grandchild.activeSelf());

  hide.SetState(true);  // true shows, whatever the parameter's name says
  // Hiding left all four channels at zero, so showing has to write a full colour and not just the
  // alpha: opaque white for the image, opaque black for the text.
  EXPECT_EQ(selfImage.color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(label.color, (engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(panel.activeSelf() && child.activeSelf() && grandchild.activeSelf());
  hide.SetState(false);
  EXPECT_FALSE(panel.activeSelf() || child.activeSelf() || grandchild.activeSelf());
  EXPECT_TRUE(self.activeSelf());
}

TEST(PauseBehaviour, ResumingGivesExactlyOneWhateverTheScaleWas) {
  engine::World world;
  auto& pause = world.createObject("Pause").addComponent<PauseBehaviour>();
  // A resume that restored the remembered scale would give back 0.25, 3 and 0 here. The last one
  // matters most: a pause begun at scale 0 would otherwise never end.
  for (float before : {0.25f, 3.0f, 0.0f}) {
    world.time().setTimeScale(before);
    pause.SetPauseState(true);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    pause.SetPauseState(false);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
  }
}

TEST(UIPauseMenuReload, RaisesTheRestartRequestAndNothingElse) {
  engine::World world;
  engine::AssetStore assets;
  Signal& reload = assets.create<Signal>("reload");
  int raised = 0;
  auto& r = world.createObject("Restart").addComponent<UIPauseMenuReload>();
  // The test listens in place of whatever loads levels. Nothing else is bound in this world, so
  // the count shows exactly what Reload raises.
  reload.bind(r, [&] { ++raised; });
  r.reload = Ref<Signal>(reload);
  r.Reload();
  EXPECT_EQ(raised, 1);
}

// --- The shipped scene -------------------------------------------------------------------

engine::SceneObject& ui(GameFixture& g, const std::string& path) {
  // Walks down from the canvas one name at a time. For "PausePanel/SoundToggle" the first slash is
  // at 10, so the first name is characters 0 to 9 and the search goes on at 11; there is no
  // further slash, so the rest is the last name and `start` moves to the end. An empty path gives
  // the canvas itself. The active state is not looked at.
  engine::SceneObject* canvas = g.world.findObject("Canvas");
  engine::Transform* at = &canvas->transform();
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::Transform* next = nullptr;
    // No break on a match, so among children of the same name the last one is taken.
    for (engine::Transform* c : at->children())
      if (c->object().name() == name) next = c;
    // Throwing with the full path makes a renamed or moved scene object fail the test with its
    // name, instead of by a null pointer further on.
    if (next == nullptr) throw std::runtime_error("no interface object " + path);
    at = next;
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return at->object();
}

// For tests that press pause in code: a call to ClickedPauseButton takes effect between two
// frames, so the test alone decides how many frames a pause lasts. The scene must already be
// created.
PauseMangerBehaviour& manager(GameFixture& g) {
  return *g.world.findObject("PauseMenu")->getComponent<PauseMangerBehaviour>();
}

bool switchOn(GameFixture& g, const char* name) { return g.assets.find<SharedBool>(name)->get(); }

// Where a player presses, worked out from the layout the panel is designed to (canvas units
// 812 high, the pause button 16 in from the right and 56 down from the top, 72 across), not
// read back from the elements themselves.
struct Presses {
  // Must be the size the game has at the moment of the press, not the size it started with, or
  // every point below is off.
  engine::Vec2 screen;
  // Pixels per canvas unit, taken from the height alone. At 1080x2340 it is 2340 / 812 = 2.88, so
  // the pause button's centre is 52 units, or 150 px, from the right edge and 92 units, or 265 px,
  // from the top: about (930, 2075), with y counted from the bottom.
  float k() const { return screen.y / 812.0f; }
  engine::Vec2 pauseButton() const { return {screen.x - (16.0f + 36.0f) * k(), screen.y - (56.0f + 36.0f) * k()}; }
  // Offsets count from the screen's centre, with y upwards. The sound switch at (-80, 100) lands
  // at about (309, 1458) on a 1080x2340 screen.
  engine::Vec2 panel(float x, float y) const { return screen * 0.5f + engine::Vec2(x, y) * k(); }
  engine::Vec2 sound() const { return panel(-80.0f, 100.0f); }
  engine::Vec2 vibration() const { return panel(80.0f, 100.0f); }
  engine::Vec2 restart() const { return panel(0.0f, -90.0f); }
  engine::Vec2 close() const { return panel(0.0f, -310.0f); }
};

// Each case goes through the whole menu in one game: open, switch, close, open again, restart. The
// steps build on one another, so a tap that misses also spoils the checks after it.
TEST(PauseMenuInGame, EveryButtonWorksByTouchOnPhonesAndTablets) {
  struct Case {
    const char* name;
    engine::Vec2 start, played;
  };
  const Case cases[] = {
      {"390x844", {390, 844}, {390, 844}},
      {"1080x2340", {1080, 2340}, {1080, 2340}},
      {"768x1024", {768, 1024}, {768, 1024}},
      {"resized mid-level", {390, 844}, {768, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryPreferences prefs;
    GameFixture g({{testing_support::roadsLevel(270.0f), false}}, &prefs, c.start);
    ASSERT_TRUE(g.built) << g.problems.front().text();
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    // Only the resized case changes anything here. The frame lets the interface take on the new
    // size before the first tap, and the press points are worked out from the played size.
    g.input.setScreenSize(c.played);
    g.world.frame();
    const Presses at{c.played};
    engine::SceneObject& panel = ui(g, "PausePanel");
    auto* pauseImage = ui(g, "PauseButton").getComponent<engine::Image>();
    EXPECT_EQ(pauseImage->sprite->name(), "pauseUp");

    g.tap(at.pauseButton());
    // Fatal on failure, since the taps that follow are aimed at the open panel and would mean
    // nothing on the running game.
    ASSERT_EQ(g.trace.count("pauseOpened"), 1U);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(g.world.time().timeScale(), 0.0f);
    EXPECT_EQ(pauseImage->sprite->name(), "pauseDown");

    auto* soundImage = ui(g, "PausePanel/SoundToggle").getComponent<engine::Image>();
    auto* vibrationImage = ui(g, "PausePanel/VibrationToggle").getComponent<engine::Image>();
    EXPECT_EQ(soundImage->sprite->name(), "soundOn");
    // The time scale is 0 by now, so these taps also prove that the switches work without game
    // time.
    g.tap(at.sound());
    EXPECT_FALSE(switchOn(g, "audioStatus"));
    EXPECT_EQ(soundImage->sprite->name(), "soundOff");
    // Read while the panel is still open: saving must not wait for the menu to close.
    EXPECT_EQ(prefs.getInt("audioON", 7), 0) << "saved at once";
    g.tap(at.vibration());
    EXPECT_FALSE(switchOn(g, "vibrationStatus"));
    EXPECT_EQ(vibrationImage->sprite->name(), "vibrationOff");
    EXPECT_EQ(prefs.getInt("vibrationON", 7), 0);
    // A second tap brings the first switch back, in flag, picture and store, while vibration stays
    // off.
    g.tap(at.sound());
    EXPECT_TRUE(switchOn(g, "audioStatus"));
    EXPECT_EQ(soundImage->sprite->name(), "soundOn");
    EXPECT_EQ(prefs.getInt("audioON", 7), 1);

    g.tap(at.close());
    EXPECT_EQ(g.trace.count("pauseClosed"), 1U);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(g.world.time().timeScale(), 1.0f);
    EXPECT_EQ(pauseImage->sprite->name(), "pauseUp");

    // Restart: the game runs again and the level is loaded anew, as the end panel's retry does.
    g.tap(at.pauseButton());
    // The level has already been loaded at the start, so the restart is measured against the count
    // so far.
    const std::size_t loads = g.trace.count("onLevelLoaded");
    g.tap(at.restart());
    EXPECT_EQ(g.trace.count("requestReloadLevel"), 1U);
    EXPECT_EQ(g.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());
    ASSERT_GT(g.framesUntil("gameplayStart", 120), 0);
    EXPECT_EQ(g.trace.count("onLevelLoaded"), loads + 1);
    EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U);
  }
}

// Everything that moves or waits in game time stands still while paused: the ghost under a
// held finger, the patrol, the vision's checks and the catch's wait, the clock itself.
TEST(PauseMenuInGame, APauseStopsEveryScaledThingAndResumesAtExactlyOne) {
  GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  // This finger is never lifted in the test. If time ran during the pause, the ghost would still
  // be steered.
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});  // straight up into the standing buster's cone
  // The pause falls between the ghost being found and the lose screen, so a wait is under way when
  // time stops.
  ASSERT_GT(g.framesUntil("ghostFounded", 600), 0);
  manager(g).ClickedPauseButton();
  // The snapshots are taken after the press and before any paused frame, which is why exact
  // equality can be asked for, even of floating-point values.
  const engine::Vec3 ghost = g.find("Ghost").transform().position();
  const engine::Vec3 patrol = g.find("Buster0").transform().position();
  const engine::Quat shooter = g.find("Buster1").transform().rotation();
  const double clock = g.world.time().time();
  // Taken after the pause's own event is in the trace, so a single event more during the paused
  // frames fails the check.
  const std::size_t raised = g.trace.events.size();
  for (int i = 0; i < 600; ++i) g.world.frame();  // far longer than the catch's wait
  EXPECT_EQ(g.find("Ghost").transform().position(), ghost);
  EXPECT_EQ(g.find("Buster0").transform().position(), patrol);
  EXPECT_EQ(g.find("Buster1").transform().rotation(), shooter);
  EXPECT_EQ(g.world.time().time(), clock);
  EXPECT_EQ(g.trace.events.size(), raised) << "nothing happens while paused";
  manager(g).ClickedPauseButton();
  EXPECT_EQ(g.world.time().timeScale(), 1.0f);
  EXPECT_GT(g.framesUntil("loseScreen", 900), 0) << "the catch goes on after the pause";
}

// The same road with and without a thousand pauses (one to four in each frame of the first
// four hundred, each lasting no frame, one frame or two): the same events in the same order,
// each later by the frames spent paused, and the ghost ends where it ended without them.
TEST(PauseMenuInGame, AThousandPausesChangeNothingInTheRoadThatFollows) {
  struct Run {
    // Frame numbers are stored with the paused frames taken off, so both runs can be compared
    // directly.
    std::vector<std::pair<std::uint64_t, std::string>> events;
    engine::Vec3 ghost;
  };
  auto play = [](bool pausing) {
    GameFixture g({{testing_support::roadsLevel(270.0f), false}});
    EXPECT_TRUE(g.built);
    EXPECT_GT(g.framesUntil("gameplayStart"), 0);
    std::uint64_t pausedFrames = 0;
    Run run;
    std::size_t seen = 0;
    // `seen` outlives the calls, so each event is gathered once. An event in frame 105 after 5
    // paused frames is kept as frame 100. The menu's own two events are dropped, because the run
    // without pauses has none.
    auto collect = [&] {
      for (; seen < g.trace.events.size(); ++seen) {
        const auto& e = g.trace.events[seen];
        if (e.name != "pauseOpened" && e.name != "pauseClosed") run.events.emplace_back(e.frame - pausedFrames, e.name);
      }
    };
    // Takes in everything up to the start of play while no paused frames have to be subtracted
    // yet.
    collect();
    g.input.press({540.0f, 400.0f});
    for (int f = 0; f < 400; ++f) {
      // The move comes ahead of this frame's pauses. At f = 2 the first pause lasts (2 + 0) % 3 =
      // 2 frames, so in the pausing run the finger's move first arrives in a paused frame and must
      // still steer as it does without pauses.
      if (f == 2) g.input.move({540.0f, 520.0f});
      // One, two, three and four pauses in turn make 10 in every four frames, and so 1000 in the
      // 400 frames.
      for (int pause = 0; pausing && pause < 1 + f % 4; ++pause) {
        manager(g).ClickedPauseButton();
        // At f = 3 the four pauses last 0, 1, 2 and 0 frames. A length of 0 opens and closes the
        // menu with no frame between.
        const int frames = (f + pause) % 3;
        for (int i = 0; i < frames; ++i) g.world.frame();
        // Must be added before collect runs, or the events of the coming frame would be kept too
        // late by this pause.
        pausedFrames += static_cast<std::uint64_t>(frames);
        manager(g).ClickedPauseButton();
      }
      g.world.frame();
      collect();
    }
    run.ghost = g.find("Ghost").transform().position();
    EXPECT_EQ(g.trace.count("pauseOpened"), pausing ? 1000U : 0U);
    return run;
  };
  const Run plain = play(false);
  const Run paused = play(true);
  ASSERT_FALSE(plain.events.empty());
  // Guards the comparison: two runs that both stopped short of the catch would agree without
  // proving much.
  EXPECT_NE(std::find_if(plain.events.begin(), plain.events.end(), [](const auto& e) { return e.second == "loseScreen"; }),
            plain.events.end());
  EXPECT_EQ(paused.events, plain.events);
  EXPECT_EQ(paused.ghost, plain.ghost);
}

// Taps on the pause button and the open panel are the menu's: they do not strike the reaper
// behind it.
TEST(PauseMenuInGame, TapsOnTheOpenPanelDoNotHitTheReaper) {
  GameFixture g({{testing_support::roadsLevel(90.0f), false}});
  ASSERT_TRUE(g.built);
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
  ASSERT_GT(g.framesUntil("reaperSpawn", 900), 0);
  // The steering finger has to be lifted first, so that the taps after it are new presses.
  g.input.release({540.0f, 520.0f});
  g.world.frame();
  g.tap();  // closes the tapping tutorial
  g.tap();
  // Of the two taps, the first went to the tutorial and the second struck. This 1 is the baseline
  // for the checks below.
  ASSERT_EQ(g.trace.count("hitReaper"), 1U);
  const Presses at{{1080, 2340}};
  g.tap(at.pauseButton());
  ASSERT_EQ(g.trace.count("pauseOpened"), 1U);
  EXPECT_EQ(g.trace.count("hitReaper"), 1U) << "the press on the pause button is the interface's, no hit";
  for (int i = 0; i < 20; ++i) g.tap(at.panel(0.0f, 300.0f));
  EXPECT_EQ(g.trace.count("hitReaper"), 1U);
  g.tap(at.close());
  EXPECT_EQ(g.trace.count("hitReaper"), 1U);
  // Proves that the fight was still on: the count stood still because the menu took the taps, not
  // because the reaper could no longer be hit.
  g.tap();
  EXPECT_EQ(g.trace.count("hitReaper"), 2U);
}

TEST(PauseMenuInGame, SwitchesSurviveARestartOfTheGame) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("wisp-pause-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json"))
                               .string();
  // A file left by an earlier run would bring its own switches. Removing a file that does not
  // exist is no error.
  std::filesystem::remove(path);
  {
    // The block destroys the first game and its preferences before the second ones are made, so
    // the file is the only thing that carries the switches over.
    engine::FilePreferences prefs(path);
    GameFixture g({{testing_support::roadsLevel(270.0f), false}}, &prefs, {390, 844});
    ASSERT_TRUE(g.built);
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    const Presses at{{390, 844}};
    g.tap(at.pauseButton());
    g.tap(at.sound());
    g.world.quit();
  }
  {
    engine::FilePreferences prefs(path);
    EXPECT_EQ(prefs.getInt("audioON", 7), 0);
    // Vibration was never tapped, yet its key is there: saving the sound switch writes both.
    EXPECT_EQ(prefs.getInt("vibrationON", 7), 1);
    GameFixture g({{testing_support::roadsLevel(270.0f), false}}, &prefs, {390, 844});
    ASSERT_TRUE(g.built);
    // Checked after a single frame, well before play starts: the switches must be right from the
    // scene's creation on.
    g.world.frame();  // the scene's creation
    EXPECT_FALSE(switchOn(g, "audioStatus"));
    EXPECT_TRUE(switchOn(g, "vibrationStatus"));
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    g.tap(Presses{{390, 844}}.pauseButton());
    EXPECT_EQ(ui(g, "PausePanel/SoundToggle").getComponent<engine::Image>()->sprite->name(), "soundOff");
    EXPECT_EQ(ui(g, "PausePanel/VibrationToggle").getComponent<engine::Image>()->sprite->name(), "vibrationOn");
    g.world.quit();
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".bak");
}

// With both switches stored off, the whole fail road is silent and still.
TEST(PauseMenuInGame, SwitchesOffNothingIsPlayedOrVibrated) {
  // Declared before the installation that refers to it, so it is destroyed after that and outlives
  // it.
  engine::RecordingHaptics haptics;
  engine::Haptics::ScopedInstall installed(haptics);
  engine::MemoryPreferences prefs;
  // Both must be in the store before the game is built, as the switches are read when the scene is
  // created.
  prefs.setInt("audioON", 0);
  prefs.setInt("vibrationON", 0);
  GameFixture g({{testing_support::roadsLevel(270.0f), false}}, &prefs);
  ASSERT_TRUE(g.built);
  // The clips are filled with silence so that an empty recording at the end is owed to the switch
  // and not to clips without any content.
  for (engine::Asset* asset : g.assets.all())
    if (auto* clip = dynamic_cast<engine::AudioClip*>(asset)) clip->setSilence(0.5f);
  engine::RecordingAudioBackend audio;
  g.world.service<engine::AudioService>().setBackend(&audio);
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
  ASSERT_GT(g.framesUntil("loseScreen", 900), 0);
  // The touch and the catch did happen, so the empty records below are not due to a road on which
  // nothing took place.
  EXPECT_EQ(g.trace.count("touchStarted"), 1U);
  EXPECT_EQ(g.trace.count("ghostFounded"), 1U);
  EXPECT_TRUE(audio.entries().empty()) << ::testing::PrintToString(audio.describe());
  EXPECT_TRUE(haptics.patterns().empty());
  EXPECT_EQ(g.log.count(engine::LogLevel::Info, "Vibration"), 0U);
}

TEST(PauseMenuInGame, ThePauseButtonIsHiddenOnEndScreensAndBackForTheNextTry) {
  GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built);
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  // The same reference is used after the retry: the button is hidden and shown again, not made
  // anew.
  engine::SceneObject& button = ui(g, "PauseButton");
  EXPECT_TRUE(button.activeSelf());
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
  ASSERT_GT(g.framesUntil("loseScreen", 900), 0);
  EXPECT_FALSE(button.activeSelf());
  // The finger held since the steering is lifted and two frames pass, so that the next tap counts
  // as a press of its own.
  g.input.release({540.0f, 520.0f});
  g.world.frame();
  g.world.frame();
  // Pressing where the button was does not pause.
  g.tap(Presses{{1080, 2340}}.pauseButton());
  EXPECT_EQ(g.trace.count("pauseOpened"), 0U);
  g.tap(Presses{{1080, 2340}}.panel(0.0f, -120.0f));  // the lose panel's retry
  // Reaching the start again shows that the retry was hit, so the button is looked at in a new
  // try.
  ASSERT_GT(g.framesUntil("gameplayStart", 120), 0);
  EXPECT_TRUE(button.activeSelf());
}

}  // namespace
