#pragma once
// A hidden window with a GL ES 3.0 context for the renderer's tests, or the reason there
// is none (no display: run the tests under xvfb-run). The window library is opened at run
// time, so that this test program links only the renderer; tests skip without a context.
//
//   static GlTestContext& gl = GlTestContext::shared();
//   if (!gl.ready()) GTEST_SKIP() << gl.problem();
#include <GLFW/glfw3.h>
#include <dlfcn.h>

#include <string>

namespace gl_test {

class GlTestContext {
public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

  // Opened on first use, kept for the whole run (every test shares the one context).
  static GlTestContext& shared() {
    static GlTestContext* const context = new GlTestContext();
    return *context;
  }

  bool ready() const { return window_ != nullptr; }
  const std::string& problem() const { return problem_; }

private:
  template <class F>
  F symbol(const char* name) {
    return reinterpret_cast<F>(dlsym(library_, name));
  }

  GlTestContext() {
    library_ = dlopen("libglfw.so.3", RTLD_NOW | RTLD_GLOBAL);
    if (library_ == nullptr) {
      problem_ = "the window library (libglfw.so.3) is not installed";
      return;
    }
    auto init = symbol<int (*)()>("glfwInit");
    auto hint = symbol<void (*)(int, int)>("glfwWindowHint");
    auto create = symbol<GLFWwindow* (*)(int, int, const char*, GLFWmonitor*, GLFWwindow*)>("glfwCreateWindow");
    auto makeCurrent = symbol<void (*)(GLFWwindow*)>("glfwMakeContextCurrent");
    if (init == nullptr || hint == nullptr || create == nullptr || makeCurrent == nullptr) {
      problem_ = "the window library lacks the calls these tests use";
      return;
    }
    if (init() != GLFW_TRUE) {
      problem_ = "no display to open a GL context on (run under xvfb-run)";
      return;
    }
    hint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    hint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    hint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    hint(GLFW_CONTEXT_VERSION_MINOR, 0);
    hint(GLFW_VISIBLE, GLFW_FALSE);
    hint(GLFW_DEPTH_BITS, 24);
    window_ = create(kWidth, kHeight, "renderer tests", nullptr, nullptr);
    if (window_ == nullptr) {
      problem_ = "no GL ES 3.0 context could be made";
      return;
    }
    makeCurrent(window_);
  }

  void* library_ = nullptr;
  GLFWwindow* window_ = nullptr;
  std::string problem_;
};

}  // namespace gl_test
