#pragma once
// The game in a window: the headless game's classes on a real clock, drawn by the GL ES 3
// renderer, played with the mouse (or by the bot, or a script), with sound.
//
//   DesktopGame game(options);
//   switch (game.run(data, levels)) { ... }   // returns when the window closes or the
//                                             // --frames are done
//
// Screenshots (--screenshot) run on the fixed step so that the picture is the same on every
// run, and keep progress in memory unless --prefs names a file: a picture never moves the
// player's saves on.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "desktop/DesktopOptions.h"
#include "level/MainScene.h"

class DesktopGame {
public:
  enum class Outcome {
    Finished,   // the window closed or the frames were done
    NoDisplay,  // no window could be opened: the caller may fall back to headless play
    BadData,    // the scene or the levels did not load (printed)
    BadArgument,
    Failed,     // e.g. the screenshot could not be written (printed)
  };

  explicit DesktopGame(DesktopOptions options) : options_(std::move(options)) {}

  Outcome run(const GameData& data, const std::vector<LevelEntry>& levels, std::FILE* err);
  // Why the window did not open, after NoDisplay.
  const std::string& displayError() const { return displayError_; }

private:
  DesktopOptions options_;
  std::string displayError_;
};
