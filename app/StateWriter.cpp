/*
 * Reads the world, the level and the shared assets at one moment and turns them into JSON,
 * changing none of the game's objects. traceState returns an ordered list of members for a trace
 * line, debugState returns one object, and addInterfaceState adds to an object the caller already
 * has. The three look things up afresh on each call and share only the small helpers that round
 * numbers and convert vectors and angles. A null level is accepted throughout and costs only what
 * would be read from it.
 */
#include "app/StateWriter.h"

#include <cmath>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fade/FadeManagerBehaviour.h"
#include "fade/ScreenFade.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"
#include "level/LevelSaveManager.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedInt.h"
#include "shared/SharedVector2.h"
#include "ui/TutorialManager.h"

namespace {
using nlohmann::json;
// Rounds to four decimals in double, so 1.23456 becomes 1.2346. Returning a double matters for the
// text: the same value kept as a float and widened later would print with a tail of stray digits.
double round4(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
json vec(const engine::Vec3& v) { return json::array({round4(v.x), round4(v.y), round4(v.z)}); }
json vec(const engine::Vec2& v) { return json::array({round4(v.x), round4(v.y)}); }
// Facings in [0, 360), whatever a turn in progress has added up to.
double degrees(float yaw) {
  // fmod keeps the sign of its first argument, so a negative yaw needs one more turn added: -450
  // leaves -90, which becomes 270, while 450 leaves 90 and stays.
  const float d = std::fmod(yaw, 360.0f);
  return round4(d < 0.0f ? d + 360.0f : d);
}
json character(const engine::Transform& t) {
  return json{{"at", vec(t.position())}, {"yaw", degrees(t.eulerAngles().y)}};
}
// The shared values the roads meet through, by asset name; absent assets are left out.
json sharedValues(const engine::AssetStore& assets) {
  // Made an object from the start: a default json is null, and with none of the assets found the
  // result has to be {} instead.
  json shared = json::object();
  if (auto* v = assets.find<SharedFloat>("joySpeed")) shared["joySpeed"] = round4(v->get());
  if (auto* v = assets.find<SharedVector2>("joyVector")) shared["joyVector"] = vec(v->get());
  if (auto* v = assets.find<SharedBool>("gameState")) shared["gameState"] = v->get();
  if (auto* v = assets.find<SharedInt>("currentLevel")) shared["currentLevel"] = v->get();
  if (auto* v = assets.find<SharedInt>("levelsPlayed")) shared["levelsPlayed"] = v->get();
  return shared;
}
// Where the joystick's ring is drawn, in screen pixels from the bottom-left: the middle of
// its rectangle, seen through the interface's camera when it has one. Null while hidden.
json ringOnScreen(engine::World& world) {
  const Joystick* stick = world.findObjectOfType<Joystick>();
  if (stick == nullptr) return nullptr;
  const auto* ring = stick->getComponent<engine::Image>();
  const auto* rect = stick->getComponent<engine::RectTransform>();
  // Each way of not being visible gives the same null, which debugState takes as the sign to leave
  // the ring out.
  if (ring == nullptr || rect == nullptr || !ring->enabled() || !stick->object().activeInHierarchy()) return nullptr;
  // Corners 0 and 2 are used as opposite ends of a diagonal, so half their sum is the centre: (0,
  // 0) and (200, 100) give (100, 50).
  const auto corners = rect->worldCorners();
  engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
  // With no root canvas, or a canvas without an event camera, the corners are taken to be screen
  // pixels already and pass through unconverted.
  if (engine::Canvas* root = rect->rootCanvas())
    if (const engine::Camera* camera = root->eventCamera()) middle = camera->worldToScreenPoint(middle);
  return vec(engine::Vec2{middle.x, middle.y});
}
}  // namespace

// A list of pairs keeps the order of the emplace_back calls, where a json object would sort its
// names. Absent objects drop their member, but "busters" and "shared" are written even when empty.
StateWriter::Members StateWriter::traceState(engine::World& world, const engine::SceneObject* level,
                                             const engine::AssetStore& assets) {
  Members state;
  json busters = json::array();
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true))
      state.emplace_back("ghost", character(ghost->transform()));
    for (GhostBuster* b : level->getComponentsInChildren<GhostBuster>(true)) {
      json buster = character(b->transform());
      // A patrolling buster heads for a spot; a standing one turns toward a facing.
      if (b->canMove) buster["spot"] = b->spotIndex();
      else buster["turnTo"] = degrees(b->targetYaw());
      busters.push_back(std::move(buster));
    }
  }
  state.emplace_back("busters", std::move(busters));
  // The main camera may be missing; the fade lookup below repeats the null test because the fade
  // is a component of that same camera.
  engine::Camera* camera = engine::Camera::main(world);
  if (camera != nullptr) state.emplace_back("camera", vec(camera->transform().position()));
  // How much of the picture shows through the camera's fade, and how far the cover is in.
  if (const ScreenFade* fade = camera != nullptr ? camera->getComponent<ScreenFade>() : nullptr)
    state.emplace_back("fade", round4(fade->opacity()));
  if (const FadeManagerBehaviour* cover = world.findObjectOfType<FadeManagerBehaviour>())
    if (const engine::Material* m = cover->fadeMaterial.get())
      state.emplace_back("cover", round4(m->getFloat(FadeManagerBehaviour::kProgress)));
  state.emplace_back("shared", sharedValues(assets));
  return state;
}

json StateWriter::debugState(engine::World& world, const engine::SceneObject* level) {
  json state = json::object();
  // These are the answers when there is no LevelManager or it has no LevelSaveManager: level -1,
  // and the saved level looked up under "LevelIndex". A manager that is found replaces the key,
  // and replaces the level only if its currentLevel is set.
  int playing = -1;
  std::string saveKey = "LevelIndex";
  if (engine::SceneObject* manager = world.findObject("LevelManager"))
    if (auto* save = manager->getComponent<LevelSaveManager>()) {
      if (save->currentLevel) playing = save->currentLevel->get();
      saveKey = save->saveKey;
    }
  state["level"] = playing;
  // This goes through whatever store the world has installed. If that is a StartingPreferences,
  // the read counts as a first touch of the key and its value is remembered.
  state["savedLevel"] = world.preferences().getInt(saveKey, -1);
  if (level != nullptr) {
    if (auto* ghost = level->getComponentInChildren<GhostDisplacement>(true))
      state["ghost"] = vec(ghost->transform().position());
    if (auto* bed = level->getComponentInChildren<BedManager>(true)) {
      state["bed"] = vec(bed->transform().position());
      state["onBed"] = bed->ghostArrived();
    }
  }
  if (json ring = ringOnScreen(world); !ring.is_null()) state["ring"] = std::move(ring);
  if (auto* tutorial = world.findObjectOfType<TutorialManager>()) state["tutorial"] = tutorial->isShowing();
  return state;
}

namespace {

// The sprite an interface object's image shows, "" when it has none.
std::string spriteOf(engine::World& world, std::string_view object) {
  // A missing object, a missing image and an image without a sprite all end in the same empty
  // string, so the caller needs no checks of its own.
  engine::SceneObject* o = world.findObject(object);
  const engine::Image* image = o != nullptr ? o->getComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite ? image->sprite->name() : std::string();
}

bool shownInHierarchy(engine::World& world, std::string_view object) {
  const engine::SceneObject* o = world.findObject(object);
  return o != nullptr && o->activeInHierarchy();
}

// An absent switch reads as off here, unlike in sharedValues, where an absent asset is left out.
bool switchOn(const engine::AssetStore& assets, const char* name) {
  const SharedBool* value = assets.find<SharedBool>(name);
  return value != nullptr && value->get();
}

}  // namespace

// `state` must be an object or null, since json throws when a name is indexed on any other type.
// The names set here do not clash with those of debugState, so its result can be passed in; a
// member already present under one of them is overwritten.
void StateWriter::addInterfaceState(json& state, engine::World& world, const engine::AssetStore& assets,
                                    const engine::SceneObject* level) {
  // round4 takes a float, and past 8192 seconds a float's steps are about 0.001, coarser than the
  // four decimals kept, so game time is rounded in double here.
  state["time"] = std::round(static_cast<double>(world.time().time()) * 1e4) / 1e4;
  state["timeScale"] = round4(world.time().timeScale());
  state["pausePanel"] = shownInHierarchy(world, "PausePanel");
  state["pauseButton"] = shownInHierarchy(world, "PauseButton");
  state["sound"] = switchOn(assets, "audioStatus");
  state["vibration"] = switchOn(assets, "vibrationStatus");
  state["sprites"] = json{{"pause", spriteOf(world, "PauseButton")},
                          {"sound", spriteOf(world, "SoundToggle")},
                          {"vibration", spriteOf(world, "VibrationToggle")}};
  json busters = json::array();
  if (level != nullptr)
    for (const GhostBuster* buster : level->getComponentsInChildren<GhostBuster>(true)) {
      const engine::Vec3 at = buster->transform().position();
      // Height is left out: a buster at (1, 0, 2) facing 90 gives [1, 2, 90]. These are plain
      // triples, not the objects traceState writes under the same name.
      busters.push_back(json::array({round4(at.x), round4(at.z), degrees(buster->transform().eulerAngles().y)}));
    }
  state["busters"] = std::move(busters);
}
