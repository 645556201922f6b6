/*
 * Turns a font atlas into a GL texture on first request and returns the same texture for its
 * serial afterwards, until the destructor deletes them all.
 */
#include "engine/gl/GlTextAtlas.h"

#include "engine/text/FontAtlas.h"

namespace engine {

GlTextAtlas::~GlTextAtlas() {
  for (auto& [serial, texture] : textures_) glDeleteTextures(1, &texture);
}

GLuint GlTextAtlas::textureOf(const FontAtlas& atlas) {
  // A new serial inserts 0, which GL never gives to a texture, so 0 means not uploaded yet; the
  // reference stores the new name in the map.
  GLuint& texture = textures_[atlas.serial()];
  if (texture != 0) return texture;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of single bytes
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++uploads_;
  return texture;
}

}  // namespace engine
