#include "engine/web/StoragePreferences.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

StoragePreferences::StoragePreferences(KeyValueStorage& storage, std::string key)
    : storage_(storage), key_(std::move(key)) {
  load();
}

int StoragePreferences::getInt(std::string_view key, int defaultValue) const {
  return document_.values.getInt(key, defaultValue);
}

void StoragePreferences::setInt(std::string_view key, int value) {
  if (document_.values.setInt(key, value)) dirty_ = true;
}

bool StoragePreferences::hasKey(std::string_view key) const { return document_.values.has(key); }

void StoragePreferences::deleteKey(std::string_view key) {
  if (document_.values.erase(key)) dirty_ = true;
}

bool StoragePreferences::save() noexcept {
  if (!dirty_) return true;
  try {
    std::string error;
    if (storage_.write(key_, writePreferencesDocument(document_), error)) {
      dirty_ = false;
      if (!lastSaveError_.empty()) {
        lastSaveError_.clear();
        Log::info("preferences: saved to the browser's storage again");
      }
      return true;
    }
    reportSaveFailure(error);
  } catch (const std::exception& problem) {
    reportSaveFailure(problem.what());
  } catch (...) {
    reportSaveFailure("unknown error");
  }
  return false;
}

void StoragePreferences::reportSaveFailure(const std::string& error) {
  // Saves are retried every frame; one line per cause, not sixty a second.
  try {
    if (error == lastSaveError_) return;
    lastSaveError_ = error;
    Log::warning("preferences: the browser's storage refused them, playing from memory, will retry: " + error);
  } catch (...) {
    // Out of memory while reporting: the store stays dirty, which is what matters.
  }
}

void StoragePreferences::load() {
  KeyValueStorage::ReadResult read = storage_.read(key_);
  switch (read.status) {
    case KeyValueStorage::ReadResult::Status::Missing: return;  // first visit: the defaults
    case KeyValueStorage::ReadResult::Status::Failed:
      Log::warning("preferences: the browser's storage cannot be read (" + read.error +
                   "), playing from memory");
      return;
    case KeyValueStorage::ReadResult::Status::Found: break;
  }
  std::string error;
  std::optional<PreferencesDocument> parsed;
  if (read.value.size() > kMaxDocumentBytes) error = "larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
  else parsed = readPreferencesDocument(read.value, error);
  if (parsed) {
    document_ = std::move(*parsed);
    return;
  }
  std::string message = "preferences: the stored value of \"" + key_ + "\" is damaged (" + error + ")";
  std::string copyError;
  const std::string aside = key_ + ".corrupt";
  if (storage_.write(aside, read.value, copyError)) message += "; kept it as \"" + aside + "\"";
  else message += "; could not keep a copy (" + copyError + ")";
  Log::warning(message + "; using the defaults");
}

}  // namespace engine
