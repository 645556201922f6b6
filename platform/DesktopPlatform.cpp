/*
 * Opens the window and creates the renderer and sound on request, keeping ownership and lending
 * plain pointers; open comes before openGraphics, since the renderer works in the window's GL
 * context.
 */
#include "platform/DesktopPlatform.h"

#include "engine/render/PngWriter.h"

DesktopPlatform::~DesktopPlatform() {
  // The renderer's GL objects go while the window's context is still current.
  sound_.reset();
  gpu_.reset();
}

bool DesktopPlatform::open(engine::Vec2 size, bool visible, std::string& error) {
  return window_.open("Wisp", size, error, visible);
}

engine::GraphicsBackend* DesktopPlatform::openGraphics(engine::World& world, std::span<const std::string_view> shaders,
                                                       std::span<const std::string_view> later) {
  // On a repeated call the new renderer is built before the assignment destroys the old one, and
  // pointers to the old one end there.
  gpu_ = std::make_unique<engine::GlGraphicsBackend>(world);
  gpu_->compileAhead(shaders, later);
  return gpu_.get();
}

engine::AudioBackend* DesktopPlatform::audio() {
  if (!sound_) sound_ = std::make_unique<engine::OpenAlAudioBackend>();
  return sound_.get();
}

bool DesktopPlatform::writeScreenshot(const std::string& file, std::string& error) {
  return engine::PngWriter::write(file, width(), height(), readScreen(), error);
}

std::vector<std::uint8_t> DesktopPlatform::readScreen() const {
  // Empty before openGraphics and after closeGraphics, when no renderer exists.
  return gpu_ ? gpu_->readScreen(width(), height()) : std::vector<std::uint8_t>{};
}
