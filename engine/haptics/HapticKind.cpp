/*
 * Converts haptic kinds to text and back by scanning one shared table, so the two directions
 * agree. Matching is exact, case included, and "Unknown" converts back to no kind.
 */
#include "engine/haptics/HapticKind.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// The row count is written out, so a new kind needs both its row and a larger count.
constexpr std::array<std::pair<HapticKind, std::string_view>, 10> kNames = {{
    {HapticKind::Selection, "Selection"},
    {HapticKind::Success, "Success"},
    {HapticKind::Warning, "Warning"},
    {HapticKind::Failure, "Failure"},
    {HapticKind::LightImpact, "LightImpact"},
    {HapticKind::MediumImpact, "MediumImpact"},
    {HapticKind::HeavyImpact, "HeavyImpact"},
    {HapticKind::RigidImpact, "RigidImpact"},
    {HapticKind::SoftImpact, "SoftImpact"},
    {HapticKind::None, "None"},
}};
}  // namespace

std::string_view hapticKindName(HapticKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  return "Unknown";
}

std::optional<HapticKind> hapticKindFromName(std::string_view name) {
  for (const auto& [k, n] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

}  // namespace engine
