/*
 * Hands two GLSL sources to the driver and puts off every question about the outcome until the
 * program is first used. The constructor issues compile, attach and link and sets pending_;
 * settle(), which valid(), id() and uniform() go through, then reads the result, logs a failure
 * and drops the shaders. After that id_ alone tells the state: non-zero is usable, 0 is empty.
 * Moves hand the GL names over, so one object at a time deletes them.
 */
#include "engine/gl/GlProgram.h"

#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero, so 1 means an empty log.
  if (length <= 1) return "(no details)";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// Does not read the compile status, since that query would make the caller wait for the driver;
// settle() asks later, and only if the link failed.
GLuint compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

bool compiled(GLuint shader) {
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok == GL_TRUE;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment) : name_(name) {
  if (vertex.empty() || fragment.empty()) {
    Log::error("shader '" + name + "' has no GLSL source to draw with");
    return;
  }
  vertex_ = compile(GL_VERTEX_SHADER, vertex);
  fragment_ = compile(GL_FRAGMENT_SHADER, fragment);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex_);
  glAttachShader(id_, fragment_);
  glLinkProgram(id_);
  pending_ = true;
}

GLuint GlProgram::settle() const {
  if (!pending_) return id_;
  // Cleared once and for all here, so a failed program is logged once and later calls return 0
  // straight away.
  pending_ = false;
  GLint linked = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    // A source that does not compile fails the link too: its own log says more.
    if (!compiled(vertex_))
      Log::error("shader '" + name_ + "': the vertex source does not compile: " + infoLog(vertex_, false));
    else if (!compiled(fragment_))
      Log::error("shader '" + name_ + "': the fragment source does not compile: " + infoLog(fragment_, false));
    else
      Log::error("shader '" + name_ + "' does not link: " + infoLog(id_, true));
    glDeleteProgram(id_);
    id_ = 0;
  }
  // A linked program keeps its executable without the shader objects. While still attached they
  // are only marked, and GL frees them with the program.
  glDeleteShader(vertex_);
  glDeleteShader(fragment_);
  vertex_ = 0;
  fragment_ = 0;
  return id_;
}

void GlProgram::release() {
  if (pending_) {
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
  }
  if (id_ != 0) glDeleteProgram(id_);
  id_ = vertex_ = fragment_ = 0;
  pending_ = false;
}

GlProgram::~GlProgram() { release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept
    : name_(std::move(other.name_)),
      id_(std::exchange(other.id_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)),
      pending_(std::exchange(other.pending_, false)),
      locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    // Frees this object's own GL names first, as the lines below overwrite them.
    release();
    name_ = std::move(other.name_);
    id_ = std::exchange(other.id_, 0);
    vertex_ = std::exchange(other.vertex_, 0);
    fragment_ = std::exchange(other.fragment_, 0);
    pending_ = std::exchange(other.pending_, false);
    locations_ = std::move(other.locations_);
  }
  return *this;
}

GLint GlProgram::uniform(const char* name) const {
  if (settle() == 0) return -1;
  auto it = locations_.find(name);
  // A -1 answer is cached too, so a missing uniform costs one driver query per name.
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

}  // namespace engine
