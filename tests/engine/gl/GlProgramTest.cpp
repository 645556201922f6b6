// Programs hand their sources to the driver when made and ask how it went at first use:
// a source that does not compile is reported once, then, naming the program, and the
// program draws nothing.
#include <gtest/gtest.h>

#include <utility>

#include "GlTestContext.h"
#include "engine/gl/GlProgram.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

constexpr const char* kVertex =
    "#version 300 es\n"
    "in vec2 a_position;\n"
    "void main() { gl_Position = vec4(a_position, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec4 u_color;\n"
    "out vec4 colour;\n"
    "void main() { colour = u_color; }\n";

TEST(GlProgram, ASourceThatDoesNotCompileIsReportedOnceAtFirstUse) {
  gl_test::GlTestContext& gl = gl_test::GlTestContext::shared();
  if (!gl.ready()) GTEST_SKIP() << gl.problem();
  LogCapture log;

  GlProgram good("Test/Good", kVertex, kFragment);
  GlProgram broken("Test/Broken", kVertex, "#version 300 es\nthis is not a shader\n");
  EXPECT_EQ(log.count(LogLevel::Error), 0U) << "nothing is asked before the first use";

  EXPECT_TRUE(good.valid());
  EXPECT_GE(good.uniform("u_color"), 0);
  EXPECT_EQ(good.uniform("u_missing"), -1);

  EXPECT_FALSE(broken.valid());
  EXPECT_EQ(broken.id(), 0U);
  EXPECT_EQ(broken.uniform("u_color"), -1);
  EXPECT_EQ(log.count(LogLevel::Error, "'Test/Broken': the fragment source does not compile"), 1U);
  EXPECT_EQ(log.count(LogLevel::Error), 1U);

  // A program moved before its first use is checked where it went.
  GlProgram waiting("Test/Moved", kVertex, kFragment);
  GlProgram moved = std::move(waiting);
  EXPECT_FALSE(waiting.valid());
  EXPECT_TRUE(moved.valid());
  EXPECT_EQ(log.count(LogLevel::Error), 1U);
}

}  // namespace
}  // namespace engine
