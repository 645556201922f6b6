/*
 * Checks what reaches the disk: preferences changed during a frame are saved by its end without an
 * explicit save, and log lines go to the file in a fixed text form. Both tests read the real file
 * back from a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/log/FileLogSink.h"
#include "engine/log/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using testing_support::TempFolder;

// Writes a preference from its per-frame callback.
class Counter final : public Component {
  ENGINE_COMPONENT(Counter, Component)

public:
  void onFrame() override {
    Preferences& prefs = world().preferences();
    prefs.setInt("frames", prefs.getInt("frames") + 1);
  }
};

TEST(Persistence, APreferenceChangedInAFrameIsOnDiskAtItsEnd) {
  TempFolder folder;
  const fs::path file = folder.path / "preferences.json";
  // Declared before the world, which is given a pointer to it, so it outlives that world.
  FilePreferences prefs(file.string());
  World world;
  world.setPreferences(&prefs);
  world.createObject("C").addComponent<Counter>();
  world.frame();
  EXPECT_FALSE(prefs.isDirty());
  // Starting from a new file, the missing key reads as 0 and one frame makes it 1; two more make
  // it 3.
  EXPECT_NE(slurp(file).find("\"frames\": 1"), std::string::npos) << slurp(file);
  world.frames(2);
  EXPECT_NE(slurp(file).find("\"frames\": 3"), std::string::npos);
}

TEST(Persistence, TheFileLogKeepsEveryLineAsWritten) {
  TempFolder folder;
  const fs::path file = folder.path / "wisp.log";
  {
    FileLogSink sink(file.string());
    ASSERT_TRUE(sink.isOpen());
    Log::addSink(&sink);
    World world;
    SceneObject& ghost = world.createObject("Ghost");
    Log::info("Player Founded");
    Log::error("no level at index 12", &ghost);
    // The log holds a pointer to the sink, so it is removed before the sink leaves this scope. The
    // file is read only after that.
    Log::removeSink(&sink);
  }
  EXPECT_EQ(slurp(file), "[info] Player Founded\n[error] [Ghost] no level at index 12\n");
}

}  // namespace
}  // namespace engine
