#include "platform/BrowserPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

EM_JS(void, wisp_page_failed, (const char* message), {
  if (window.wispPage) window.wispPage.failed(UTF8ToString(message));
});

EM_JS(void, wisp_page_mark, (const char* name), {
  if (self.performance && performance.mark) performance.mark(UTF8ToString(name));
});

EM_JS(void, wisp_page_first_frame, (), {
  if (window.wispPage) window.wispPage.firstFrame();
});

EM_JS(int, wisp_page_verbose, (), {
  return new URLSearchParams(location.search).has("verbose") ? 1 : 0;
});

// A switch of the page's address: "?dev" and "?dev=1" ask for it, "?dev=0" and no "dev" do not.
EM_JS(int, wisp_page_asks, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return value !== null && value !== "0" && value !== "false" ? 1 : 0;
});

// The G key of a desktop browser shows and hides the guides; its presses wait here.
EM_JS(void, wisp_page_listen_for_guide_key, (), {
  window.wispGuideToggles = 0;
  window.addEventListener("keydown", function (e) {
    if (!e.repeat && (e.key === "g" || e.key === "G")) window.wispGuideToggles += 1;
  });
});

EM_JS(int, wisp_page_take_guide_toggles, (), {
  const taken = window.wispGuideToggles | 0;
  window.wispGuideToggles = 0;
  return taken;
});

bool openGl(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // No multisampling: at the phone's pixel ratio (up to 2) edges stay smooth enough, and a
  // multisampled screen costs memory bandwidth every frame and makes the context several
  // times slower to create. loader.js asks for the same.
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    error = "this browser gives no WebGL 2 context";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  return true;
}

}  // namespace

BrowserPlatform::~BrowserPlatform() {
  sound_.reset();
  gpu_.reset();
}

bool BrowserPlatform::open(std::string& error) {
  if (!page_.open(error) || !openGl(error)) return false;
  // A hidden page may never run again: its progress is saved as it goes.
  page_.setOnHidden([this] { prefs_.save(); });
  wisp_page_listen_for_guide_key();
  if (engine::BrowserAnalytics::pageHasEndpoint()) analytics_ = std::make_unique<engine::BrowserAnalytics>();
  return true;
}

engine::GraphicsBackend* BrowserPlatform::openGraphics(engine::World& world, std::span<const std::string_view> shaders,
                                                       std::span<const std::string_view> later) {
  gpu_ = std::make_unique<engine::GlGraphicsBackend>(world);
  gpu_->compileAhead(shaders, later);
  return gpu_.get();
}

engine::AudioBackend* BrowserPlatform::audio() {
  if (!sound_ && begun_ > 1) sound_ = std::make_unique<engine::BrowserAudioBackend>();
  return sound_.get();
}

engine::Vec2 BrowserPlatform::screenSize() const {
  const engine::CanvasMetrics& m = page_.metrics();
  return {static_cast<float>(m.pixelWidth()), static_cast<float>(m.pixelHeight())};
}

void BrowserPlatform::beginFrame() {
  page_.beginFrame();
  if (begun_++ == 0) mark("wisp:first-frame-begins");
}

void BrowserPlatform::present() {
  // The browser shows the canvas when the frame's callback returns.
  if (shown_++ == 0) wisp_page_first_frame();
}

void BrowserPlatform::mark(const char* name) { wisp_page_mark(name); }

void BrowserPlatform::failed(const std::string& message) { wisp_page_failed(message.c_str()); }

bool BrowserPlatform::verbose() { return wisp_page_verbose() != 0; }

bool BrowserPlatform::asks(const char* name) { return wisp_page_asks(name) != 0; }

int BrowserPlatform::guideTogglesTaken() { return wisp_page_take_guide_toggles(); }
