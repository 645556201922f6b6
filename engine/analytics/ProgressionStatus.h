#pragma once
// Where a player stands in a piece of progression (a level): started, completed, failed.
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete" or "Fail"; "Unknown" for a value outside the enumeration.
std::string_view progressionStatusName(ProgressionStatus status);

}  // namespace engine
