#pragma once
// The command line of wisp-desktop: the headless game's options (see app/HeadlessOptions.h;
// --frames, --autoplay, --level, --seed, --script, --trace ... mean the same) and
//   --screenshot FILE.png   after the last of --frames frames (default 1), write that frame
//                           as a PNG and quit; runs on the fixed step (--dt) so the
//                           picture is the same on every run
//   --window WxH            the window's size (default 390x844, portrait)
//   --hidden                do not show the window (screenshots)
//   --frame-stats           at the end, print the CPU time per frame and the GPU
//                           submissions per frame (progress kept in memory)
//   --record FILE           write the session as a replay when it ends (see
//                           app/PointerScript.h); wisp --headless --script FILE plays it
// Script positions (--script) are window pixels from the bottom-left.
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"

struct DesktopOptions {
  HeadlessOptions game;
  std::string screenshotFile;
  std::string recordFile;
  float windowWidth = 390.0f;
  float windowHeight = 844.0f;
  bool hidden = false;
  bool frameStats = false;
};

// False with a message naming the argument that is wrong.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
const char* desktopUsageText();
