#pragma once
// What a platform lends the game: the player's input, a preferences store, haptics,
// graphics, audio, a clock, the showing of each frame and an analytics service. The host
// (GameHost.h) runs the game on one; each platform is one small class in platform/ that
// fills in what it has (the headless one nothing, the desktop window its mouse, GL, sound
// and clock, the browser page all of them), and a test can fill in its own.
//
// Every pointer stays owned by the platform, which outlives the host, and each may be null:
// the game then does without it (no haptics, no picture, no sound) or, for the preferences
// and the analytics, uses the files the command line names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {
class AudioBackend;
class Clock;
class GraphicsBackend;
class Haptics;
class InputBackend;
class Preferences;
class ProgressionAnalytics;
class World;
}  // namespace engine

class Platform {
public:
  virtual ~Platform() = default;

  // The player's pointer (the mouse, the page's touches); null where only a script or the
  // bot plays.
  virtual engine::InputBackend* input() { return nullptr; }
  // The store that progress persists in; null: the preferences file the command line
  // names, else the one in the user's data folder.
  virtual engine::Preferences* preferences() { return nullptr; }
  virtual engine::Haptics* haptics() { return nullptr; }
  // The renderer for the host's world, made at this call (a renderer draws the world's
  // interface, so it needs the world); `shaders` are the ones the game's first frame draws
  // with, which a platform may hand its driver ahead of that frame, and `later` the ones it
  // draws with soon after, which may follow once the first frame is drawn. Null where
  // nothing is drawn. The host closes it before its world goes.
  virtual engine::GraphicsBackend* openGraphics(engine::World& /*world*/, std::span<const std::string_view> /*shaders*/,
                                                std::span<const std::string_view> /*later*/) {
    return nullptr;
  }
  virtual void closeGraphics() {}
  // The sound output; may be null at first and come later (a browser makes its audio
  // context after the first frame), so the host asks again before every frame.
  virtual engine::AudioBackend* audio() { return nullptr; }
  // The clock of a platform someone watches, whose frames last as long as they really take;
  // null: nobody watches, every frame is the fixed step and a run ends after a set number
  // of frames.
  virtual engine::Clock* clock() { return nullptr; }
  // The service that progression events go to; null: the file the command line names, or
  // for a player's session with its preferences in a file, analytics.jsonl beside them.
  virtual engine::ProgressionAnalytics* analytics() { return nullptr; }

  // The screen in pixels as it is now (a window's framebuffer, a canvas); zero: the size the
  // game was given.
  virtual engine::Vec2 screenSize() const { return engine::Vec2{0.0f}; }
  // Pixels per unit of a script's positions (a window whose framebuffer has more pixels than
  // its size in screen units).
  virtual engine::Vec2 scriptScale() const { return engine::Vec2{1.0f}; }
  // Before each frame: the platform's events taken in, the screen sized.
  virtual void beginFrame() {}
  // After each frame: the picture shown.
  virtual void present() {}
  // How often, since the last ask, someone asked to show or hide the designer guides (the
  // G key of a window or a page); the asks are forgotten once taken.
  virtual int guideTogglesTaken() { return 0; }
  // True once the player asked to stop (a window's close box).
  virtual bool closed() const { return false; }

  // The frame just drawn as a PNG file (before it is shown); false with the reason.
  virtual bool writeScreenshot(const std::string& /*file*/, std::string& error) {
    error = "this platform draws nothing to take a picture of";
    return false;
  }
  // How many submissions to the GPU the frame just drawn made.
  virtual long drawCalls() const { return 0; }
};
