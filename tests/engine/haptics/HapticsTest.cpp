/*
 * Checks that haptic kinds convert to names and back, that scoped installs nest over a silent
 * default, and that a recording backend logs calls in order. The backend reached through
 * Haptics::current() is shared by the whole process, so a test that installs one does it through a
 * scope, which puts the earlier state back for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"

namespace engine {
namespace {

TEST(HapticKind, EveryKindHasItsNameAndReadsBackFromIt) {
  const std::vector<std::pair<HapticKind, std::string>> table = {
      {HapticKind::Selection, "Selection"},       {HapticKind::Success, "Success"},
      {HapticKind::Warning, "Warning"},           {HapticKind::Failure, "Failure"},
      {HapticKind::LightImpact, "LightImpact"},   {HapticKind::MediumImpact, "MediumImpact"},
      {HapticKind::HeavyImpact, "HeavyImpact"},   {HapticKind::RigidImpact, "RigidImpact"},
      {HapticKind::SoftImpact, "SoftImpact"},     {HapticKind::None, "None"},
  };
  for (const auto& [kind, name] : table) {
    EXPECT_EQ(hapticKindName(kind), name);
    EXPECT_EQ(hapticKindFromName(name), kind) << name;
  }
  // Names match by exact case, and a failed lookup gives nullopt rather than None, because None is
  // a kind with a name of its own.
  EXPECT_EQ(hapticKindFromName("lightImpact"), std::nullopt);
  EXPECT_EQ(hapticKindName(static_cast<HapticKind>(99)), "Unknown");
}

TEST(Haptics, TheNullBackendAnswersUntilOneIsInstalledAndComesBackAfter) {
  ASSERT_EQ(Haptics::install(nullptr), nullptr);  // nothing installed by default
  Haptics::current().playPattern(HapticKind::HeavyImpact);  // swallowed
  Haptics::current().startContinuous(1.0f, 1.0f, 1.0f);

  RecordingHaptics outer;
  RecordingHaptics inner;
  {
    Haptics::ScopedInstall a(outer);
    {
      Haptics::ScopedInstall b(inner);
      Haptics::current().playPattern(HapticKind::Success);
    }
    // The inner scope has ended, so this call must reach outer: ending a scope brings back the
    // backend before it, not the null one.
    Haptics::current().playPattern(HapticKind::Failure);
  }
  Haptics::current().playPattern(HapticKind::Warning);  // null again

  EXPECT_EQ(inner.patterns(), std::vector<HapticKind>{HapticKind::Success});
  EXPECT_EQ(outer.patterns(), std::vector<HapticKind>{HapticKind::Failure});
  // install returns what was there before, so null here shows that the scopes left no pointer to
  // the local recorders.
  EXPECT_EQ(Haptics::install(nullptr), nullptr);
}

TEST(RecordingHaptics, KeepsEveryCallInOrderWithItsArgumentsAsGiven) {
  RecordingHaptics haptics;
  // Declared after the recorder so that it is destroyed first, while the recorder still exists.
  Haptics::ScopedInstall installed(haptics);
  Haptics& h = Haptics::current();
  h.setActive(true);
  h.playPattern(HapticKind::None);  // passed on unchanged
  h.startContinuous(0.2f, 0.75f, 1.0f);
  h.startContinuous(-3.0f, 9.0f, 0.0f);  // out of range: the device's business, not ours
  h.stopContinuous();
  h.setActive(false);

  EXPECT_EQ(haptics.describe(), (std::vector<std::string>{"SetActive true", "Pattern None", "StartContinuous 0.2 0.75 1",
                                                          "StartContinuous -3 9 0", "StopContinuous", "SetActive false"}));
  EXPECT_EQ(haptics.calls()[2].intensity, 0.2f);
  EXPECT_EQ(haptics.calls()[2].sharpness, 0.75f);
  EXPECT_EQ(haptics.count(RecordingHaptics::Call::What::StartContinuous), 2u);
  EXPECT_FALSE(haptics.active());
}

}  // namespace
}  // namespace engine
