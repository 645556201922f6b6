#include "engine/prefs/PreferencesDocument.h"

#include "engine/prefs/RawJson.h"

namespace engine {

std::optional<PreferencesDocument> readPreferencesDocument(std::string_view text, std::string& error) {
  const auto members = scanJsonObject(text, error);
  if (!members) return std::nullopt;

  PreferencesDocument document;
  const RawJsonMember* format = nullptr;
  const RawJsonMember* values = nullptr;
  for (const RawJsonMember& member : *members) {
    const RawJsonMember** known = member.name == "format" ? &format : member.name == "values" ? &values : nullptr;
    if (known == nullptr) {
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
      if (const auto number = parseJsonInt32(entry.valueText)) {
        document.values.set(entry.name, *number);
      } else {
        document.values.set(entry.name, ForeignJson{std::string(entry.valueText)});
      }
    }
  }
  return document;
}

std::string writePreferencesDocument(const PreferencesDocument& document) {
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

}  // namespace engine
