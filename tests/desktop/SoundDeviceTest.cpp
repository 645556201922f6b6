// The window's sound on the machine the tests run on, with OpenAL's own choice of output
// (the OpenAL tests write to a file instead). On a machine without a sound device, such as
// CI's, the player is told once, in the log, and the sound libraries add nothing of their
// own to standard error.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "engine/openal/OpenAlAudioBackend.h"

namespace {

TEST(SoundDevice, AMissingDeviceIsOneLogLineAndNoLibraryChatter) {
  engine::LogCapture log;
  ::testing::internal::CaptureStderr();
  std::string stderrText;
  {
    engine::OpenAlAudioBackend sound;
    stderrText = ::testing::internal::GetCapturedStderr();
    if (sound.isOpen()) GTEST_SKIP() << "this machine has a sound device: " << sound.deviceName();
  }
  EXPECT_EQ(stderrText.find("AL lib"), std::string::npos) << stderrText;
  EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "playing silently"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
