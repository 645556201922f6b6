#include "engine/prefs/FilePreferences.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) { load(); }

int FilePreferences::getInt(std::string_view key, int defaultValue) const {
  return document_.values.getInt(key, defaultValue);
}

void FilePreferences::setInt(std::string_view key, int value) {
  if (document_.values.setInt(key, value)) dirty_ = true;
}

bool FilePreferences::hasKey(std::string_view key) const { return document_.values.has(key); }

void FilePreferences::deleteKey(std::string_view key) {
  if (document_.values.erase(key)) dirty_ = true;
}

bool FilePreferences::save() noexcept {
  if (!dirty_) return true;
  try {
    std::string error;
    if (path_.empty()) {
      error = "the store has no file path";
    } else if (replaceFileDurably(path_, writePreferencesDocument(document_), error)) {
      dirty_ = false;
      if (!lastSaveError_.empty()) {
        lastSaveError_.clear();
        Log::info("preferences: saved " + path_ + " again");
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

void FilePreferences::reportSaveFailure(const std::string& error) {
  // The frame loop retries every frame; one line per cause, not sixty a second.
  try {
    if (error == lastSaveError_) return;
    lastSaveError_ = error;
    Log::warning("preferences: saving failed, values kept in memory, will retry: " + error);
  } catch (...) {
    // Out of memory while reporting: the store stays dirty, which is what matters.
  }
}

void FilePreferences::load() {
  if (path_.empty()) return;
  PreferencesDocument document;
  std::string bytes;
  std::string problem;
  switch (readDocument(path_, document, bytes, problem)) {
    case FileReadResult::Status::Missing: return;  // first run: the defaults
    case FileReadResult::Status::Read:
      document_ = std::move(document);
      refreshBackup(bytes);
      return;
    case FileReadResult::Status::Failed: recoverFrom(problem); return;
  }
}

FileReadResult::Status FilePreferences::readDocument(const std::string& file, PreferencesDocument& document,
                                                      std::string& bytes, std::string& problem) const {
  FileReadResult read = readWholeFile(file, kMaxFileBytes);
  if (read.status == FileReadResult::Status::Failed) problem = std::move(read.error);
  if (read.status != FileReadResult::Status::Read) return read.status;
  std::string error;
  auto parsed = readPreferencesDocument(read.bytes, error);
  if (!parsed) {
    problem = file + ": " + error;
    return FileReadResult::Status::Failed;
  }
  document = std::move(*parsed);
  bytes = std::move(read.bytes);
  return FileReadResult::Status::Read;
}

void FilePreferences::refreshBackup(const std::string& goodBytes) {
  const std::string backup = backupPath();
  const FileReadResult current = readWholeFile(backup, kMaxFileBytes);
  if (current.status == FileReadResult::Status::Read && current.bytes == goodBytes) return;
  std::string error;
  if (!replaceFileDurably(backup, goodBytes, error)) Log::warning("preferences: cannot update the backup: " + error);
}

void FilePreferences::recoverFrom(const std::string& problem) {
  std::string message = "preferences: " + problem;
  std::string error;
  const std::string kept = moveAside(path_, ".corrupt-", error);
  message += kept.empty() ? "; could not move it aside (" + error + ")" : "; kept it as " + kept;

  const std::string backup = backupPath();
  PreferencesDocument document;
  std::string bytes;
  std::string backupProblem;
  switch (readDocument(backup, document, bytes, backupProblem)) {
    case FileReadResult::Status::Read:
      document_ = std::move(document);
      message += "; loaded the backup " + backup;
      // Put the file back now rather than at the next change: a missing file would give the
      // defaults at the next start.
      if (kept.empty()) {
        dirty_ = true;
      } else if (!replaceFileDurably(path_, bytes, error)) {
        dirty_ = true;
        message += "; could not restore the file yet (" + error + ")";
      }
      break;
    case FileReadResult::Status::Failed: {
      message += "; the backup is unusable too (" + backupProblem + ")";
      const std::string backupKept = moveAside(backup, ".corrupt-", error);
      if (!backupKept.empty()) message += ", kept it as " + backupKept;
      message += "; using the defaults";
      break;
    }
    case FileReadResult::Status::Missing: message += "; no backup, using the defaults"; break;
  }
  Log::warning(message);
}

}  // namespace engine
