#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged once, naming the
// program, and leave the program empty (valid() false), which draws nothing.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace engine {

class GlProgram {
public:
  GlProgram() = default;
  GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  // -1 when the program has no such active uniform. Looked up once per name.
  GLint uniform(const char* name) const;

private:
  GLuint id_ = 0;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
