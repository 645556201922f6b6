#include "engine/prefs/DocumentPreferences.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

int DocumentPreferences::getInt(std::string_view key, int defaultValue) const {
  return document_.values.getInt(key, defaultValue);
}

void DocumentPreferences::setInt(std::string_view key, int value) {
  if (document_.values.setInt(key, value)) dirty_ = true;
}

bool DocumentPreferences::hasKey(std::string_view key) const { return document_.values.has(key); }

void DocumentPreferences::deleteKey(std::string_view key) {
  if (document_.values.erase(key)) dirty_ = true;
}

bool DocumentPreferences::save() noexcept {
  if (!dirty_) return true;
  try {
    std::string error;
    if (writeDocument(writePreferencesDocument(document_), error)) {
      dirty_ = false;
      if (!lastSaveError_.empty()) {
        lastSaveError_.clear();
        Log::info(savedAgainMessage());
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

void DocumentPreferences::reportSaveFailure(const std::string& error) {
  // The frame loop retries every frame; one line per cause, not sixty a second.
  try {
    if (error == lastSaveError_) return;
    lastSaveError_ = error;
    Log::warning(saveFailedMessage(error));
  } catch (...) {
    // Out of memory while reporting: the store stays dirty, which is what matters.
  }
}

}  // namespace engine
