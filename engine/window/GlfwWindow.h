#pragma once
// A GLFW window with a current GL ES 3.0 context (see Window.h for the loop).
#include <string>

#include "engine/math/Types.h"
#include "engine/window/WindowInput.h"

struct GLFWwindow;

namespace engine {

class GlfwWindow {
public:
  static constexpr Vec2 kDefaultSize{390.0f, 844.0f};

  GlfwWindow() = default;
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Opens the window and makes its context current; false with the reason in `error`.
  // `visible` false keeps it hidden (screenshots on machines one does not look at).
  bool open(const std::string& title, Vec2 size, std::string& error, bool visible = true);
  bool isOpen() const { return window_ != nullptr; }

  void pollEvents();
  void swapBuffers();
  bool shouldClose() const;
  void requestClose();

  WindowInput& input() { return input_; }
  // How often the letter key `letter` ('A' to 'Z') was pressed since the last ask, which
  // forgets them; for the few keys a developer uses (the guides' G).
  int takeKeyPresses(char letter);
  Vec2 framebufferSize() const { return input_.framebufferSize(); }
  // In screen units, the size the mouse's positions are given in.
  Vec2 windowSize() const { return input_.windowSize(); }
  int framebufferWidth() const { return static_cast<int>(input_.framebufferSize().x); }
  int framebufferHeight() const { return static_cast<int>(input_.framebufferSize().y); }

private:
  static GlfwWindow* of(GLFWwindow* w);
  void updateSizes();

  GLFWwindow* window_ = nullptr;
  WindowInput input_;
  int keyPresses_[26] = {};
};

}  // namespace engine
