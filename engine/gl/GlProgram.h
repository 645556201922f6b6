#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged once, naming the
// program, and leave the program empty (valid() false), which draws nothing.
//
// Making one only hands the sources to the driver; whether they compiled and linked is
// asked the first time the program is used (valid(), id(), uniform()). Drivers that compile
// on another thread, as browsers do, then compile while the caller does other work: a
// renderer can make its programs early and have them ready by its first frame.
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

  bool valid() const { return settle() != 0; }
  GLuint id() const { return settle(); }
  // -1 when the program has no such active uniform. Looked up once per name.
  GLint uniform(const char* name) const;

private:
  // Asks the driver how the compile and link went, once; the program's id, or 0.
  GLuint settle() const;
  void release();

  std::string name_;
  mutable GLuint id_ = 0;
  mutable GLuint vertex_ = 0;    // kept until settled, for their error logs
  mutable GLuint fragment_ = 0;
  mutable bool pending_ = false;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
