#pragma once
// One run of the game in a window, frame by frame: the window, the played game (the
// headless game's classes with the levels' looks), the GL ES 3 renderer and the sound. DesktopGame loops it;
// tests drive it a frame at a time and look at the picture.
//
//   DesktopSession session(options);
//   if (session.open(data, levels, stderr) != DesktopSession::Opened) ...
//   while (!session.shouldClose()) { session.frame(); session.present(); }
//   std::vector<std::uint8_t> rgba = session.readScreen();   // bottom row first
//   session.close();                                         // onQuit, preferences saved
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/PlayedGame.h"
#include "app/ReplayRecorder.h"
#include "desktop/DesktopOptions.h"
#include "engine/gl/Gl.h"
#include "engine/openal/OpenAlAudioBackend.h"
#include "engine/window/Window.h"
#include "level/MainScene.h"

class DesktopSession {
public:
  enum OpenResult { Opened, NoDisplay, BadData, BadArgument };

  explicit DesktopSession(DesktopOptions options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  OpenResult open(const GameData& data, const std::vector<LevelEntry>& levels, std::FILE* err);
  const std::string& displayError() const { return displayError_; }

  // One frame: events, input, the game and its drawing into the back buffer. Returns the CPU
  // time it took, in milliseconds.
  double frame();
  void present() { window_.swapBuffers(); }
  bool shouldClose() const { return window_.shouldClose(); }
  // Ends the session: with --record, the replay is written (false, printed to `err`, when
  // it could not be).
  bool close(std::FILE* err = stderr);

  std::vector<std::uint8_t> readScreen();
  int width() const { return window_.framebufferWidth(); }
  int height() const { return window_.framebufferHeight(); }

  HeadlessGame& game() { return played_->game(); }
  // With --record (null otherwise).
  ReplayRecorder* recorder() { return recorder_.get(); }
  engine::World& world() { return played_->world(); }
  engine::GlGraphicsBackend& gpu() { return *gpu_; }
  engine::GlfwWindow& window() { return window_; }

private:
  DesktopOptions options_;
  std::string displayError_;
  engine::GlfwWindow window_;
  std::unique_ptr<PlayedGame> played_;
  std::unique_ptr<engine::GlGraphicsBackend> gpu_;
  std::unique_ptr<engine::OpenAlAudioBackend> sound_;
  std::unique_ptr<ReplayRecorder> recorder_;
  bool closed_ = false;
};
