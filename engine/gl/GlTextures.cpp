/*
 * Keeps GL objects for the engine's textures, found by object key: framebuffers for render
 * textures, uploads for textures with pixels, and five small built-in pictures. All are made on
 * demand: bindTarget() and textureOf() both reach render targets through targetOf(), which
 * rebuilds one when its size changes and queues it for checkNewTargets(). Names returned by
 * textureOf() may be deleted by a later size or revision change or by dropMissing(), so ask again
 * rather than store them. Making an object changes GL's bindings without restoring them.
 */
#include "engine/gl/GlTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Null pixels allocate storage with unspecified contents, as for a render target. Both filters
// avoid mipmaps because only level 0 exists; GL's default minifying filter would leave the texture
// incomplete.
GLuint makeTexture(int width, int height, const void* rgba, bool bilinear, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

// White whose alpha falls smoothly from 1 at the centre to 0 at the edge of the inscribed
// circle: what a particle looks like unless its material says otherwise.
std::vector<std::uint8_t> softDot(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4, 255);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Smoothstep flattens the fall at both ends: halfway out t is 0.5 and alpha 0.5, stored as
      // 128; at t 0.25 alpha is 0.156, stored as 40.
      const float alpha = t * t * (3.0f - 2.0f * t);
      rgba[static_cast<std::size_t>(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return rgba;
}

}  // namespace

GlTextures::~GlTextures() {
  for (auto& [key, t] : targets_) release(t);
  for (auto& [key, u] : uploads_) glDeleteTextures(1, &u.texture);
  glDeleteTextures(5, builtIns_);
}

void GlTextures::release(Target& t) {
  if (t.framebuffer != 0) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.colour != 0) glDeleteTextures(1, &t.colour);
  if (t.depth != 0) glDeleteRenderbuffers(1, &t.depth);
  // Zeroed so that targetOf() can fill the same entry again and a second release deletes nothing.
  t = Target{};
}

GlTextures::Target& GlTextures::targetOf(const RenderTexture& texture) {
  Target& t = targets_[texture.id().key()];
  // A size of 0 or less is raised to 1, since a framebuffer attachment must not be empty.
  const int w = std::max(1, texture.width());
  const int h = std::max(1, texture.height());
  if (t.framebuffer != 0 && t.width == w && t.height == h) return t;
  release(t);
  t.width = w;
  t.height = h;
  t.colour = makeTexture(w, h, nullptr, texture.filterMode() == FilterMode::Bilinear, false);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // The texture's name is copied, as the texture itself may be gone by the time checkNewTargets()
  // reports it.
  unchecked_.push_back({texture.id().key(), t.framebuffer, texture.name()});
  return t;
}

void GlTextures::checkNewTargets() {
  if (unchecked_.empty()) return;
  for (const NewTarget& n : unchecked_) {
    // A target made again since (a new size) is asked about as its own new entry.
    const auto it = targets_.find(n.key);
    // Also skips targets that dropMissing() has freed in the meantime.
    if (it == targets_.end() || it->second.framebuffer != n.framebuffer) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, n.framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::error("render texture '" + n.name + "': the GPU refused a " + std::to_string(it->second.width) + "x" +
                 std::to_string(it->second.height) + " render target");
  }
  unchecked_.clear();
  // Leaves the screen bound whenever the list held anything; bindTarget() has to follow before
  // drawing into another target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTextures::bindTarget(const RenderTexture& target) {
  if (target.isScreen()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, targetOf(target).framebuffer);
  }
  // The screen's picture may be a band of the display (a letterboxed game).
  const int x = target.isScreen() ? target.originX() : 0;
  const int y = target.isScreen() ? target.originY() : 0;
  glViewport(x, y, std::max(1, target.width()), std::max(1, target.height()));
}

GLuint GlTextures::textureOf(const Texture& texture) {
  if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
    // The screen cannot be sampled; it reads as white.
    return rt->isScreen() ? builtIn("white") : targetOf(*rt).colour;
  }
  if (!texture.hasPixels()) return builtIn("white");
  Upload& u = uploads_[texture.id().key()];
  if (u.texture != 0 && u.revision == texture.revision()) return u.texture;
  if (u.texture != 0) glDeleteTextures(1, &u.texture);
  // A new revision gets a new texture rather than an update in place, so a changed size, filter or
  // wrap mode is picked up with it.
  u.texture = makeTexture(texture.width(), texture.height(), texture.pixels().data(),
                          texture.filterMode() == FilterMode::Bilinear, texture.wrapMode() == WrapMode::Repeat);
  u.revision = texture.revision();
  ++uploadCount_;
  return u.texture;
}

GLuint GlTextures::builtIn(std::string_view name) {
  static constexpr std::uint8_t kPixels[4][4] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {128, 128, 255, 255}};
  // A name not listed below stays at 0, white.
  std::size_t i = 0;
  if (name == "black") i = 1;
  else if (name == "clear") i = 2;
  else if (name == "bump") i = 3;
  else if (name == "dot") i = 4;
  if (builtIns_[i] != 0) return builtIns_[i];
  // The dot has no row in kPixels: it is computed, and filtered bilinearly so that it stays smooth
  // when scaled.
  if (i == 4) {
    constexpr int kDotSize = 64;
    builtIns_[i] = makeTexture(kDotSize, kDotSize, softDot(kDotSize).data(), true, false);
  } else {
    builtIns_[i] = makeTexture(1, 1, kPixels[i], false, false);
  }
  return builtIns_[i];
}

void GlTextures::dropMissing() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (EngineObject::find(ObjectId::fromKey(it->first)) == nullptr) {
      release(it->second);
      // erase() returns the next entry, so the iterator advances exactly once on either branch.
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (EngineObject::find(ObjectId::fromKey(it->first)) == nullptr) {
      glDeleteTextures(1, &it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
