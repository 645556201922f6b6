// A pointer script as anyone may write one: read without a crash, and a script that reads
// holds only positions the game can steer by, and, for a replay, frame times a clock can
// give and screens with an area.
#include <cmath>
#include <string>

#include "FuzzInput.h"
#include "app/PointerScript.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PointerScript script;
  std::string error;
  if (!script.read(std::string(fuzz::text(data, size)), error)) {
    if (error.empty()) fuzz::fail();
    return 0;
  }
  for (const float dt : script.frameTimes())
    if (!(dt > 0.0f && static_cast<double>(dt) <= PointerScript::kLongestFrame)) fuzz::fail();
  if (const auto& screen = script.screen())
    if (!(screen->x > 0.0f && screen->y > 0.0f)) fuzz::fail();
  engine::ScriptedInput input;
  script.queueOn(input);
  return 0;
}
