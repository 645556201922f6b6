/*
 * Builds a run of JSON members as text, reading the world, the shared switches and the current
 * level afresh on each call. The text starts with a comma and has no outer braces, so the caller
 * must already have written a member and closes the object itself. What is not found gives false,
 * an empty string or an empty array, so the same members are present each time.
 */
#include "web/InterfaceState.h"

#include <cstdio>

#include "engine/ui/Image.h"
#include "gameplay/GhostBuster.h"
#include "shared/SharedBool.h"

namespace {

// Fixed at four decimals: 12.5 becomes 12.5000.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

std::string boolean(bool v) { return v ? "true" : "false"; }

// The sprite an interface object's image shows, "" when it has none.
std::string spriteOf(engine::World& world, std::string_view object) {
  engine::SceneObject* o = world.findObject(object);
  const engine::Image* image = o != nullptr ? o->getComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite ? image->sprite->name() : std::string();
}

// A switch whose asset is not found reads as off, just like one that holds false.
bool switchOn(HeadlessGame& game, const char* name) {
  const SharedBool* value = game.assets().find<SharedBool>(name);
  return value != nullptr && value->get();
}

}  // namespace

std::string interfaceState(HeadlessGame& game) {
  engine::World& world = game.world();
  std::string s = ",\"time\":" + number(world.time().time());
  s += ",\"timeScale\":" + number(static_cast<double>(world.time().timeScale()));
  const engine::SceneObject* panel = world.findObject("PausePanel");
  s += ",\"pausePanel\":" + boolean(panel != nullptr && panel->activeInHierarchy());
  const engine::SceneObject* button = world.findObject("PauseButton");
  s += ",\"pauseButton\":" + boolean(button != nullptr && button->activeInHierarchy());
  s += ",\"sound\":" + boolean(switchOn(game, "audioStatus"));
  s += ",\"vibration\":" + boolean(switchOn(game, "vibrationStatus"));
  s += ",\"sprites\":{\"pause\":\"" + spriteOf(world, "PauseButton") + "\",\"sound\":\"" + spriteOf(world, "SoundToggle") +
       "\",\"vibration\":\"" + spriteOf(world, "VibrationToggle") + "\"}";
  // Each buster's place and heading, [x, z, degrees about y].
  s += ",\"busters\":[";
  // Without a current level the loop is skipped and the closing bracket at the end leaves an empty
  // array.
  if (engine::SceneObject* level = game.currentLevel()) {
    bool first = true;
    for (const GhostBuster* buster : level->getComponentsInChildren<GhostBuster>(true)) {
      const engine::Vec3 at = buster->transform().position();
      // The comma goes before each entry but the first, so two busters give [[x,z,y],[x,z,y]] with
      // none trailing.
      s += (first ? "[" : ",[") + number(static_cast<double>(at.x)) + "," + number(static_cast<double>(at.z)) + "," +
           number(static_cast<double>(buster->transform().eulerAngles().y)) + "]";
      first = false;
    }
  }
  return s + "]";
}
