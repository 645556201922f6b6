#pragma once
// The command line of the game on a screen: the headless game's options (see
// app/HeadlessOptions.h; --frames, --autoplay, --level, --seed, --script, --trace ... mean
// the same) and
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

struct HostOptions {
  HeadlessOptions game;
  std::string screenshotFile;
  // The session is recorded as a replay when this is set (--record names a file for it at
  // the end; the browser keeps one for the page to save at any moment).
  bool record = false;
  std::string recordFile;
  bool frameStats = false;
  // How often each shared event was raised, in the debug state (GameHost::debugState) that
  // a page's tests read; a trace, when there is one, keeps the events instead.
  bool countEvents = false;
  // For a platform with a window.
  float windowWidth = 390.0f;
  float windowHeight = 844.0f;
  bool hidden = false;

  // Pictures and measurements run on the fixed step and keep progress in memory, so that
  // they come out the same on every run and never move a player's saves on.
  bool measured() const { return !screenshotFile.empty() || frameStats; }
};

// False with a message naming the argument that is wrong.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
const char* hostUsageText();
