/*
 * Turns preferences text into a document and back. Reading splits the top-level object into
 * members, checks the format version, sorts the values into integers and foreign text, then
 * renders the document again to compare checksums. Writing uses the same rendering and appends the
 * checksum. Both directions depend on one function for the exact bytes, so a change to its layout
 * makes the checksums of existing files stop matching.
 */
#include "engine/prefs/PreferencesDocument.h"

#include <cstdint>

#include "engine/prefs/RawJson.h"

namespace engine {

namespace {

constexpr std::string_view kChecksumMember = "checksum";
constexpr std::string_view kChecksumKind = "fnv1a64:";

std::string checksumOf(std::string_view text) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a, 64 bits
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(kChecksumKind);
  // Takes the top four bits first and goes down to shift 0, which gives 16 digits with leading
  // zeros kept. The reader relies on that fixed length.
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> static_cast<unsigned>(shift)) & 0xFU];
  return out;
}

// The text the checksum covers: the whole document as written, without its checksum.
std::string unsealedText(const PreferencesDocument& document) {
  std::string out = "{\n  \"format\": ";
  out += std::to_string(document.formatVersion);
  out += ",\n  \"values\": {";
  bool first = true;
  for (const auto& [key, value] : document.values.entries()) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    appendJsonString(out, key);
    out += ": ";
    if (const int* number = std::get_if<int>(&value)) {
      out += std::to_string(*number);
    } else {
      out += std::get<ForeignJson>(value).text;
    }
  }
  // An empty table gives "values": {} on one line, because no entry has opened a new line.
  out += first ? "}" : "\n  }";
  for (const auto& member : document.otherMembers) {
    out += ",\n  ";
    out += member.nameText;
    out += ": ";
    out += member.valueText;
  }
  out += "\n}\n";
  return out;
}

}  // namespace

std::optional<PreferencesDocument> readPreferencesDocument(std::string_view text, std::string& error) {
  const auto members = scanJsonObject(text, error);
  if (!members) return std::nullopt;

  PreferencesDocument document;
  const RawJsonMember* format = nullptr;
  const RawJsonMember* values = nullptr;
  const RawJsonMember* checksum = nullptr;
  for (const RawJsonMember& member : *members) {
    // Points at the slot for a known name, so one test below catches a repeat of any of the three.
    // Unknown names have no slot and may repeat.
    const RawJsonMember** known = member.name == "format"          ? &format
                                  : member.name == "values"        ? &values
                                  : member.name == kChecksumMember ? &checksum
                                                                   : nullptr;
    if (known == nullptr) {
      // Copied into strings because the views point into `text`, which the document may outlive.
      document.otherMembers.push_back({std::string(member.nameText), std::string(member.valueText)});
    } else if (*known != nullptr) {
      error = "more than one \"" + member.name + "\" member";
      return std::nullopt;
    } else {
      *known = &member;
    }
  }

  if (format == nullptr) {
    error = "no \"format\" member, so not a preferences file";
    return std::nullopt;
  }
  const auto version = parseJsonInt32(format->valueText);
  if (!version || *version < 1) {
    error = "the format version " + std::string(format->valueText) + " is not a positive integer";
    return std::nullopt;
  }
  document.formatVersion = *version;

  if (values != nullptr) {
    if (values->valueText.front() != '{') {
      error = "\"values\" is not an object";
      return std::nullopt;
    }
    // Already checked as part of the whole text, so this split cannot fail.
    const auto entries = scanJsonObject(values->valueText, error);
    if (!entries) return std::nullopt;
    for (const RawJsonMember& entry : *entries) {
      // 7 is stored as an int, while 7.0, 3000000000 or "7" in quotes stays as its own text. A key
      // given twice keeps the later value.
      if (const auto number = parseJsonInt32(entry.valueText)) {
        document.values.set(entry.name, *number);
      } else {
        document.values.set(entry.name, ForeignJson{std::string(entry.valueText)});
      }
    }
  }

  // "fnv1a64:" and 16 hex digits, in quotes; any other value is a kind this program does not
  // know (a newer game's), and the document reads as not sealed.
  if (checksum != nullptr) {
    const std::string_view written = checksum->valueText;
    // With the two quotes, the 8 characters of the kind and 16 digits, the length must be 26. The
    // length test comes first, so front() is never called on an empty view.
    const bool ours = written.size() == 2 + kChecksumKind.size() + 16 && written.front() == '"' &&
                      written.substr(1, kChecksumKind.size()) == kChecksumKind;
    if (ours) {
      // The checksum is taken over a fresh rendering, not over the text that was read. It has to
      // come after the loops above have filled in the version, the values and the other members.
      const std::string expected = checksumOf(unsealedText(document));
      if (written.substr(1, written.size() - 2) != expected) {
        error = "the checksum " + std::string(written) + " does not match the contents, which were damaged";
        return std::nullopt;
      }
      document.sealed = true;
    }
  }
  return document;
}

std::string writePreferencesDocument(const PreferencesDocument& document) {
  std::string out = unsealedText(document);
  const std::string checksum = checksumOf(out);
  // In place of the closing "\n}\n": the checksum goes last.
  out.resize(out.size() - 3);
  out += ",\n  \"";
  out += kChecksumMember;
  out += "\": \"";
  out += checksum;
  out += "\"\n}\n";
  return out;
}

}  // namespace engine
