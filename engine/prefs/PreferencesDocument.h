#pragma once
// The contents of a preferences file and its text form:
//
//   {
//     "format": 1,
//     "values": {
//       "LevelIndex": 7,
//       "audioON": 1
//     }
//   }
//
// "values" maps each key to its value; keys are written sorted, so the same store always
// gives the same file. Values that are not 32-bit integers, and members beside "format" and
// "values", are kept as they were written (a newer game's data) and written back unchanged.
// A newer file keeps its own, higher, format number when written back: all its data is still
// there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceTable.h"

namespace engine {

inline constexpr int kPreferencesFormatVersion = 1;

struct PreferencesDocument {
  struct OtherMember {
    std::string nameText;   // the member name as written, quotes included
    std::string valueText;  // the value as written
  };

  int formatVersion = kPreferencesFormatVersion;
  PreferenceTable values;
  std::vector<OtherMember> otherMembers;  // in file order
};

// The document in `text`, or nullopt with `error` set when the text is not a preferences file
// of any version: not JSON, not an object, no positive integer "format", "values" not an
// object. A file with no "values" holds none.
std::optional<PreferencesDocument> readPreferencesDocument(std::string_view text, std::string& error);

std::string writePreferencesDocument(const PreferencesDocument& document);

}  // namespace engine
