#include "engine/prefs/FilePreferences.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) { load(); }

bool FilePreferences::writeDocument(const std::string& bytes, std::string& error) {
  if (path_.empty()) {
    error = "the store has no file path";
    return false;
  }
  return replaceFileDurably(path_, bytes, error);
}

std::string FilePreferences::savedAgainMessage() const { return "preferences: saved " + path_ + " again"; }

std::string FilePreferences::saveFailedMessage(const std::string& error) const {
  return "preferences: saving failed, values kept in memory, will retry: " + error;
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
