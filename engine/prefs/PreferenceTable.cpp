/*
 * Looks up, changes and removes entries in a sorted map whose values are either an int or foreign
 * JSON text. The changing methods report whether the table really changed, so a caller can tell an
 * edit from a repeat. A refused key is logged through a helper that keeps the message printable.
 */
#include "engine/prefs/PreferenceTable.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/prefs/RawJson.h"

namespace engine {

namespace {

// The key with every byte outside printable ASCII shown as \xNN, for the log.
std::string printableKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : key) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Backslash and quote go out as hex too, so an escape in the output is never confused with the
    // key's own text. Byte 0xC3 becomes \xc3.
    if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out + "\"";
}

}  // namespace

int PreferenceTable::getInt(std::string_view key, int defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

bool PreferenceTable::setInt(std::string_view key, int value) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    if (const int* old = std::get_if<int>(&found->second); old != nullptr && *old == value) return false;
    found->second = value;
    return true;
  }
  // Reached only for a key not yet in the table; replacing an existing value skips the check.
  if (!isValidUtf8(key)) {
    Log::warning("preferences: the key " + printableKey(key) + " is not valid UTF-8 text; " +
                 std::to_string(value) + " was not stored");
    return false;
  }
  entries_.emplace(std::string(key), value);
  return true;
}

bool PreferenceTable::erase(std::string_view key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

}  // namespace engine
