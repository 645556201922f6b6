#pragma once
// The kinds of haptic pattern a device can play, and their names as text ("LightImpact").
#include <optional>
#include <string_view>

namespace engine {

enum class HapticKind {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None,
};

// The kind's name as written in logs and designer data: "Selection", ..., "None".
// A value outside the enumeration reads "Unknown".
std::string_view hapticKindName(HapticKind kind);
// The kind with that exact name, or nothing.
std::optional<HapticKind> hapticKindFromName(std::string_view name);

}  // namespace engine
