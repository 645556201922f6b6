#pragma once
// What the window's tests do without a display: skip, unless WISP_REQUIRE_DISPLAY=1 (as
// CI sets under Xvfb) says that a missing display is a failure.
//
//   if (opened == NoDisplay) { WISP_NO_DISPLAY(reason); }
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline bool displayRequired() {
  const char* required = std::getenv("WISP_REQUIRE_DISPLAY");
  return required != nullptr && std::string(required) == "1";
}

// Ends the test: a failure when a display is required, a skip otherwise.
#define WISP_NO_DISPLAY(reason)                                 \
  do {                                                          \
    if (displayRequired()) FAIL() << "no display: " << (reason); \
    GTEST_SKIP() << "no display: " << (reason);                 \
  } while (false)
