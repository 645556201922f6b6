/*
 * Keeps the values in a table in memory. A write or delete marks the store dirty only when the
 * table call returns true, and save just clears that mark.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

int MemoryPreferences::getInt(std::string_view key, int defaultValue) const { return table_.getInt(key, defaultValue); }

void MemoryPreferences::setInt(std::string_view key, int value) {
  if (table_.setInt(key, value)) dirty_ = true;
}

bool MemoryPreferences::hasKey(std::string_view key) const { return table_.has(key); }

void MemoryPreferences::deleteKey(std::string_view key) {
  if (table_.erase(key)) dirty_ = true;
}

bool MemoryPreferences::save() {
  dirty_ = false;
  return true;
}

}  // namespace engine
