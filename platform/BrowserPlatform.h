#pragma once
// The phone's browser as a platform (app/Platform.h): the page's canvas and its touches,
// the preferences in the page's local storage (saved when the page is hidden), haptics on
// the vibration motor, the GL ES 3 renderer on WebGL 2, sound on Web Audio, the real clock,
// and the progression events queued and sent by beacon when the page names an endpoint.
// The page (web/page/loader.js) hears from it too: named moments of the start, the first
// frame on screen, or why the game cannot start.
//
//   BrowserPlatform page;
//   if (!page.open(error)) BrowserPlatform::failed(error);
//   GameHost host(page, options);
#include <memory>
#include <string>

#include "app/Platform.h"
#include "engine/analytics/BrowserAnalytics.h"
#include "engine/gl/GlGraphicsBackend.h"
#include "engine/time/Clock.h"
#include "engine/web/Web.h"

class BrowserPlatform final : public Platform {
public:
  BrowserPlatform() = default;
  ~BrowserPlatform() override;
  BrowserPlatform(const BrowserPlatform&) = delete;
  BrowserPlatform& operator=(const BrowserPlatform&) = delete;

  // Hooks the canvas's events and opens its WebGL 2 context; false with the reason.
  bool open(std::string& error);

  engine::InputBackend* input() override { return &page_.input(); }
  engine::Preferences* preferences() override { return &prefs_; }
  engine::Haptics* haptics() override { return &haptics_; }
  // The shaders are handed to the browser as the scene loads, which compiles them on a
  // thread of its own.
  engine::GraphicsBackend* openGraphics(engine::World& world, std::span<const std::string_view> shaders,
                                         std::span<const std::string_view> later) override;
  void closeGraphics() override { gpu_.reset(); }
  // Made once the first frame is on screen: making the browser's audio context takes tens
  // of milliseconds, and nothing sounds before the page's first touch resumes it anyway
  // (loader.js).
  engine::AudioBackend* audio() override;
  engine::Clock* clock() override { return &clock_; }
  engine::ProgressionAnalytics* analytics() override { return analytics_.get(); }
  engine::Vec2 screenSize() const override;
  void beginFrame() override;
  void present() override;

  const engine::CanvasMetrics& canvas() const { return page_.metrics(); }

  // To the page: a named moment of the start on its timeline (make web-figures reads them),
  // and why the game cannot start.
  static void mark(const char* name);
  static void failed(const std::string& message);
  // Whether the page was asked for the log's info lines too (index.html?verbose).
  static bool verbose();
  // Whether the page's address asks for a switch: "?dev" or "?dev=1" (not "?dev=0").
  static bool asks(const char* name);
  // The G key of a browser with a keyboard.
  int guideTogglesTaken() override;

private:
  engine::BrowserStorage storage_;
  engine::StoragePreferences prefs_{storage_, "wisp.preferences"};
  engine::BrowserPage page_;
  engine::BrowserVibrator motor_;
  engine::VibrationHaptics haptics_{motor_};
  engine::RealClock clock_;
  std::unique_ptr<engine::GlGraphicsBackend> gpu_;
  std::unique_ptr<engine::BrowserAudioBackend> sound_;
  // Made only when the page names an endpoint (index.html's wisp-analytics).
  std::unique_ptr<engine::BrowserAnalytics> analytics_;
  long begun_ = 0;
  long shown_ = 0;
};
