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
//
// Every document written carries a checksum of its contents as its last member,
//
//     "checksum": "fnv1a64:0123456789abcdef"
//
// so that damage which still parses (a flipped digit, a changed letter in a key) is found:
// a document whose checksum does not match its contents is refused. The checksum covers the
// document as this program writes it, so spacing and member order may change without harm.
// Documents without one (hand-written, or from before checksums) still read, as not
// sealed; so does one whose checksum is of a kind this program does not know.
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
  // Read with a checksum that matched: the text is exactly what a store wrote.
  bool sealed = false;
};

// The document in `text`, or nullopt with `error` set when the text is not a preferences file
// of any version: not JSON, not an object, no positive integer "format", "values" not an
// object, a checksum that does not match. A file with no "values" holds none.
std::optional<PreferencesDocument> readPreferencesDocument(std::string_view text, std::string& error);

// The document's text, its checksum included.
std::string writePreferencesDocument(const PreferencesDocument& document);

}  // namespace engine
