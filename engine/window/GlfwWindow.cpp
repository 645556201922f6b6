/*
 * Opens a GLFW window with a GL ES context, passes its mouse, focus and size events to a
 * WindowInput and counts letter presses. Until open() succeeds, polling and swapping do nothing
 * and shouldClose() answers true. GLFW hands the callbacks only its own window handle, so they
 * reach the GlfwWindow through the user pointer that open() stores.
 */
#include "engine/window/GlfwWindow.h"

#include <GLFW/glfw3.h>

namespace engine {

namespace {

// Asking GLFW for its error also clears it, so this is called once, right after the call that
// failed. The text is copied because GLFW owns the original.
std::string lastGlfwError() {
  const char* text = nullptr;
  const int code = glfwGetError(&text);
  if (code == GLFW_NO_ERROR) return "no reason given";
  return text != nullptr ? std::string(text) : "error " + std::to_string(code);
}

Vec2 cursorOf(GLFWwindow* w) {
  double x = 0.0;
  double y = 0.0;
  glfwGetCursorPos(w, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

GlfwWindow* GlfwWindow::of(GLFWwindow* w) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

GlfwWindow::~GlfwWindow() {
  // The window system stays up until the program ends: shutting it down unloads the GL
  // driver, and loading it again for the next window costs time and leaks inside the
  // driver on every round.
  if (window_ != nullptr) glfwDestroyWindow(window_);
}

bool GlfwWindow::open(const std::string& title, Vec2 size, std::string& error, bool visible) {
  // A second open() keeps the existing window and ignores the new title, size and visibility.
  if (window_ != nullptr) return true;
  if (glfwInit() != GLFW_TRUE) {
    error = "cannot start the window system: " + lastGlfwError();
    return false;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  // EGL, as on phones and in the browser's GL ES, so that the same calls reach the driver.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // Each side falls back to the default by itself: a size of {0, 600} opens 390x600. A NaN fails
  // the comparison and falls back too.
  const int w = size.x >= 1.0f ? static_cast<int>(size.x) : static_cast<int>(kDefaultSize.x);
  const int h = size.y >= 1.0f ? static_cast<int>(size.y) : static_cast<int>(kDefaultSize.y);
  window_ = glfwCreateWindow(w, h, title.c_str(), nullptr, nullptr);
  if (window_ == nullptr) {
    error = "cannot open a " + std::to_string(w) + "x" + std::to_string(h) + " window with GL ES 3.0: " + lastGlfwError();
    return false;
  }
  // Set before the callbacks below are installed, since they use this pointer unchecked. It stays
  // valid because a GlfwWindow cannot be copied or moved.
  glfwSetWindowUserPointer(window_, this);
  glfwMakeContextCurrent(window_);
  // Needs the context made current just above; buffer swaps then wait for one screen refresh.
  glfwSwapInterval(1);

  glfwSetMouseButtonCallback(window_, [](GLFWwindow* win, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) of(win)->input_.buttonDown(cursorOf(win));
    else if (action == GLFW_RELEASE) of(win)->input_.buttonUp(cursorOf(win));
  });
  glfwSetCursorPosCallback(window_, [](GLFWwindow* win, double x, double y) {
    of(win)->input_.cursorMoved({static_cast<float>(x), static_cast<float>(y)});
  });
  glfwSetKeyCallback(window_, [](GLFWwindow* win, int key, int /*scancode*/, int action, int /*mods*/) {
    // Key repeats arrive as a different action, so a held key counts once. A goes to index 0 and Z
    // to 25.
    if (action == GLFW_PRESS && key >= GLFW_KEY_A && key <= GLFW_KEY_Z) ++of(win)->keyPresses_[key - GLFW_KEY_A];
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* win, int focused) {
    if (focused == GLFW_FALSE) of(win)->input_.cancel();
  });
  // The framebuffer can change without the window's size, as when the display scale changes, so
  // both events lead to a fresh reading of both sizes.
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* win, int, int) { of(win)->updateSizes(); });
  glfwSetWindowSizeCallback(window_, [](GLFWwindow* win, int, int) { of(win)->updateSizes(); });
  // The callbacks report only changes, so the first sizes are read here.
  updateSizes();
  return true;
}

int GlfwWindow::takeKeyPresses(char letter) {
  // Also keeps the index within the array; a lower-case letter gives 0 and clears nothing.
  if (letter < 'A' || letter > 'Z') return 0;
  int& count = keyPresses_[letter - 'A'];
  const int taken = count;
  count = 0;
  return taken;
}

// WindowInput gets both sizes because the mouse is measured in window units and the game in
// framebuffer pixels: at scale 2, a 390x844 window has a 780x1688 framebuffer.
void GlfwWindow::updateSizes() {
  int ww = 0;
  int wh = 0;
  int fw = 0;
  int fh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  input_.resize({static_cast<float>(ww), static_cast<float>(wh)}, {static_cast<float>(fw), static_cast<float>(fh)});
}

void GlfwWindow::pollEvents() {
  if (window_ != nullptr) glfwPollEvents();
}

void GlfwWindow::swapBuffers() {
  if (window_ != nullptr) glfwSwapBuffers(window_);
}

bool GlfwWindow::shouldClose() const { return window_ == nullptr || glfwWindowShouldClose(window_) == GLFW_TRUE; }

void GlfwWindow::requestClose() {
  if (window_ != nullptr) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

}  // namespace engine
