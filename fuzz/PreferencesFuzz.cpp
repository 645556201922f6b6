// The preferences document as a damaged disk or a hand may leave it: read without a crash,
// and whatever reads is written back to a text that reads again to the same document (so a
// save never turns a good file into a bad one, or loses what it kept).
#include <string>

#include "FuzzInput.h"
#include "engine/prefs/PreferencesDocument.h"
#include "engine/prefs/RawJson.h"

namespace {

bool same(const engine::PreferencesDocument& a, const engine::PreferencesDocument& b) {
  if (a.formatVersion != b.formatVersion || !(a.values == b.values) || a.otherMembers.size() != b.otherMembers.size())
    return false;
  for (std::size_t i = 0; i < a.otherMembers.size(); ++i)
    if (a.otherMembers[i].nameText != b.otherMembers[i].nameText || a.otherMembers[i].valueText != b.otherMembers[i].valueText)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::text(data, size);
  std::string error;
  const auto document = engine::readPreferencesDocument(text, error);
  if (!document) {
    if (error.empty()) fuzz::fail();
    return 0;
  }
  const std::string written = engine::writePreferencesDocument(*document);
  std::string again;
  const auto reread = engine::readPreferencesDocument(written, again);
  if (!reread || !same(*document, *reread)) fuzz::fail();
  if (!reread->sealed) fuzz::fail();  // what this program writes carries its checksum
  if (engine::writePreferencesDocument(*reread) != written) fuzz::fail();
  return 0;
}
