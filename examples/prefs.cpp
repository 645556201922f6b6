// The preferences store: whole numbers under text keys, kept between runs. The world saves
// it at the end of every frame in which a value changed, and at quit; game code only reads
// and writes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/FilePreferences.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  // The game opens the file at the platform's usual place (openDefaultPreferences()); this
  // example keeps its own file in the temporary folder.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wisp-example-prefs-" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  engine::World world;
  auto prefs = std::make_unique<engine::FilePreferences>(file.string());
  world.setPreferences(prefs.get());

  // --- Update ----------------------------------------------------------------------------
  engine::Preferences& store = world.preferences();
  const int firstLevel = store.getInt("LevelIndex");  // 0: never set
  store.setInt("LevelIndex", firstLevel + 7);
  store.setInt("audioON", 0);
  world.frame();  // the frame's end writes the file

  // --- Show what happened ----------------------------------------------------------------
  std::ifstream in(file);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::printf("the file holds: %s\n", written.c_str());
  world.setPreferences(nullptr);
  prefs = std::make_unique<engine::FilePreferences>(file.string());  // the next run
  const int level = prefs->getInt("LevelIndex");
  const bool sound = prefs->getInt("audioON", 1) != 0;
  std::printf("next run: level %d, sound %s\n", level, sound ? "on" : "off");
  const bool right = firstLevel == 0 && level == 7 && !sound && !prefs->isDirty();

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  prefs.reset();
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".bak");
  return right ? 0 : 1;
}
