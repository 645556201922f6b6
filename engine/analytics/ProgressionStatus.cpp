/*
 * Maps a status to a capitalised literal; the returned view stays valid because literals live as
 * long as the program.
 */
#include "engine/analytics/ProgressionStatus.h"

namespace engine {

std::string_view progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Unknown";
}

}  // namespace engine
