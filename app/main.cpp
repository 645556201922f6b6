// wisp: the game. For now the headless frame loop:
//   wisp --headless --frames N     runs N frames on the fixed-step clock and exits
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shared/SharedKinds.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr, "wisp: %s\nusage: wisp --headless [--frames N]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless" || arg == "--play") {
      headless = true;
    } else if (arg == "--frames") {
      if (i + 1 >= argc) return usage("--frames needs a number");
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || frames < 0) return usage("--frames needs a whole number of 0 or more");
    } else {
      return usage(("unknown option " + std::string(arg)).c_str());
    }
  }
  if (!headless) return usage("only the headless game exists so far: pass --headless");

  registerSharedKinds();
  engine::World world;
  for (long f = 0; f < frames; ++f) world.frame();
  world.quit();
  std::printf("ran %ld frames, %.3f s of game time\n", frames, world.time().time());
  return 0;
}
