/*
 * Appends each haptics call to one list and answers the queries by scanning it. A record carries
 * just the arguments its sort of call uses; its other fields keep their defaults.
 */
#include "engine/haptics/RecordingHaptics.h"

#include <algorithm>

#include "engine/log/NumberText.h"

namespace engine {

void RecordingHaptics::playPattern(HapticKind kind) {
  Call c{Call::What::Pattern};
  c.kind = kind;
  calls_.push_back(c);
}

void RecordingHaptics::startContinuous(float intensity, float sharpness, float durationSeconds) {
  Call c{Call::What::StartContinuous};
  c.intensity = intensity;
  c.sharpness = sharpness;
  c.duration = durationSeconds;
  calls_.push_back(c);
}

void RecordingHaptics::stopContinuous() { calls_.push_back(Call{Call::What::StopContinuous}); }

void RecordingHaptics::setActive(bool active) {
  Call c{Call::What::SetActive};
  c.active = active;
  calls_.push_back(c);
  // Held apart from the list, so the switch state survives clear().
  active_ = active;
}

std::size_t RecordingHaptics::count(Call::What what) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [what](const Call& c) { return c.what == what; }));
}

// A played None is listed like the others, so the size equals count(Call::What::Pattern).
std::vector<HapticKind> RecordingHaptics::patterns() const {
  std::vector<HapticKind> out;
  for (const Call& c : calls_)
    if (c.what == Call::What::Pattern) out.push_back(c.kind);
  return out;
}

std::vector<std::string> RecordingHaptics::describe() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    std::string line;
    switch (c.what) {
      // A kind outside the enumeration reads "Pattern Unknown".
      case Call::What::Pattern: line = std::string("Pattern ").append(hapticKindName(c.kind)); break;
      case Call::What::StartContinuous:
        line = "StartContinuous " + numberText(c.intensity) + ' ' + numberText(c.sharpness) + ' ' +
               numberText(c.duration);
        break;
      case Call::What::StopContinuous: line = "StopContinuous"; break;
      // The brackets are needed: + binds tighter than ?:, so without them the joined string would
      // become the condition.
      case Call::What::SetActive: line = std::string("SetActive ") + (c.active ? "true" : "false"); break;
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace engine
