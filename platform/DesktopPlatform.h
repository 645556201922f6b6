#pragma once
// The desktop window as a platform (app/Platform.h): a GLFW window and its mouse, the GL ES
// 3 renderer, OpenAL sound, the real clock; preferences and analytics in the user's files,
// as the command line names them.
//
//   DesktopPlatform window;
//   if (!window.open({390, 844}, /*visible=*/true, error)) ...   // no display
//   GameHost host(window, options);
//   std::vector<std::uint8_t> rgba = window.readScreen();      // bottom row first
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "engine/gl/Gl.h"
#include "engine/openal/OpenAlAudioBackend.h"
#include "engine/time/Clock.h"
#include "engine/window/Window.h"

class DesktopPlatform final : public Platform {
public:
  DesktopPlatform() = default;
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // Opens the window, `size` in screen units, and makes its GL context current; false with
  // the reason in `error` (no display).
  bool open(engine::Vec2 size, bool visible, std::string& error);

  engine::InputBackend* input() override { return &window_.input(); }
  engine::GraphicsBackend* openGraphics(engine::World& world, std::span<const std::string_view> shaders,
                                         std::span<const std::string_view> later) override;
  void closeGraphics() override { gpu_.reset(); }
  // OpenAL, opened at the first call: a session that is silent never opens the device.
  engine::AudioBackend* audio() override;
  engine::Clock* clock() override { return &clock_; }
  engine::Vec2 screenSize() const override { return window_.framebufferSize(); }
  // Script positions are window pixels, as the mouse's are, whatever the framebuffer has.
  engine::Vec2 scriptScale() const override { return window_.framebufferSize() / window_.windowSize(); }
  void beginFrame() override { window_.pollEvents(); }
  void present() override { window_.swapBuffers(); }
  bool closed() const override { return window_.shouldClose(); }
  // The G key.
  int guideTogglesTaken() override { return window_.takeKeyPresses('G'); }
  bool writeScreenshot(const std::string& file, std::string& error) override;
  long drawCalls() const override { return gpu_ ? gpu_->statistics().drawCalls : 0; }

  // The back buffer's pixels, bottom row first, RGBA8 (before it is shown).
  std::vector<std::uint8_t> readScreen() const;
  int width() const { return window_.framebufferWidth(); }
  int height() const { return window_.framebufferHeight(); }
  engine::GlfwWindow& window() { return window_; }

private:
  engine::GlfwWindow window_;
  engine::RealClock clock_;
  std::unique_ptr<engine::GlGraphicsBackend> gpu_;
  std::unique_ptr<engine::OpenAlAudioBackend> sound_;
};
