#include "engine/prefs/FilePreferences.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

FilePreferences::FilePreferences(std::string path) : FilePreferences(std::move(path), systemFiles()) {}

FilePreferences::FilePreferences(std::string path, FileLayer& files) : path_(std::move(path)), files_(&files) { load(); }

bool FilePreferences::writeDocument(const std::string& bytes, std::string& error) {
  if (path_.empty()) {
    error = "the store has no file path";
    return false;
  }
  return replaceFileDurably(*files_, path_, bytes, error);
}

std::string FilePreferences::savedAgainMessage() const { return "preferences: saved " + path_ + " again"; }

std::string FilePreferences::saveFailedMessage(const std::string& error) const {
  return "preferences: saving failed, values kept in memory, will retry: " + error;
}

void FilePreferences::load() {
  if (path_.empty()) return;
  removeStaleTemporaries();
  PreferencesDocument document;
  std::string bytes;
  std::string problem;
  switch (readDocument(path_, document, bytes, problem)) {
    case FileReadResult::Status::Missing: restoreMissing(); return;
    case FileReadResult::Status::Read: {
      // Only a file that was written whole by a store and read back whole may become the
      // backup: a file without a checksum could be damaged in a way that still parses, and
      // would then replace the copy that is needed exactly in that case.
      const bool sealed = document.sealed;
      document_ = std::move(document);
      if (sealed) refreshBackup(bytes);
      return;
    }
    case FileReadResult::Status::Failed: recoverFrom(problem); return;
  }
}

// A write cut short (a kill, a power cut) leaves its temporary file behind; the next write
// would replace it anyway, but until then it is clutter that can hold a stale copy.
void FilePreferences::removeStaleTemporaries() {
  for (const std::string& temporary : {path_ + ".tmp", backupPath() + ".tmp"}) {
    int error = 0;
    if (files_->kind(temporary, error) == FileLayer::Kind::File) files_->remove(temporary);
  }
}

FileReadResult::Status FilePreferences::readDocument(const std::string& file, PreferencesDocument& document,
                                                      std::string& bytes, std::string& problem) const {
  FileReadResult read = files_->read(file, kMaxFileBytes);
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
  const FileReadResult current = files_->read(backup, kMaxFileBytes);
  if (current.status == FileReadResult::Status::Read && current.bytes == goodBytes) return;
  std::string error;
  if (!replaceFileDurably(*files_, backup, goodBytes, error)) Log::warning("preferences: cannot update the backup: " + error);
}

// No file but a backup: the file was removed, or a recovery was cut off between setting a
// damaged file aside and putting the backup in its place. Either way the backup is the
// progress; starting from the defaults would overwrite it at the next start.
void FilePreferences::restoreMissing() {
  const std::string backup = backupPath();
  PreferencesDocument document;
  std::string bytes;
  std::string problem;
  std::string message = "preferences: " + path_ + " is missing";
  switch (readDocument(backup, document, bytes, problem)) {
    case FileReadResult::Status::Missing: return;  // first run: the defaults
    case FileReadResult::Status::Read:
      document_ = std::move(document);
      message += "; loaded the backup " + backup;
      restoreFile(bytes, false, message);
      break;
    case FileReadResult::Status::Failed: {
      message += " and the backup is unusable (" + problem + ")";
      std::string error;
      const std::string backupKept = moveAside(*files_, backup, ".corrupt-", error);
      if (!backupKept.empty()) message += ", kept it as " + backupKept;
      message += "; using the defaults";
      break;
    }
  }
  Log::warning(message);
}

void FilePreferences::recoverFrom(const std::string& problem) {
  std::string message = "preferences: " + problem;
  std::string error;
  const std::string kept = moveAside(*files_, path_, ".corrupt-", error);
  message += kept.empty() ? "; could not move it aside (" + error + ")" : "; kept it as " + kept;

  const std::string backup = backupPath();
  PreferencesDocument document;
  std::string bytes;
  std::string backupProblem;
  switch (readDocument(backup, document, bytes, backupProblem)) {
    case FileReadResult::Status::Read:
      document_ = std::move(document);
      message += "; loaded the backup " + backup;
      restoreFile(bytes, kept.empty(), message);
      break;
    case FileReadResult::Status::Failed: {
      message += "; the backup is unusable too (" + backupProblem + ")";
      const std::string backupKept = moveAside(*files_, backup, ".corrupt-", error);
      if (!backupKept.empty()) message += ", kept it as " + backupKept;
      message += "; using the defaults";
      break;
    }
    case FileReadResult::Status::Missing: message += "; no backup, using the defaults"; break;
  }
  Log::warning(message);
}

void FilePreferences::restoreFile(const std::string& bytes, bool fileStillThere, std::string& message) {
  // Put the file back now rather than at the next change: a missing or damaged file would
  // send the next start through this again. Something that could not be moved aside is
  // only replaced by the next save.
  std::string error;
  if (fileStillThere) {
    dirty_ = true;
  } else if (!replaceFileDurably(*files_, path_, bytes, error)) {
    dirty_ = true;
    message += "; could not restore the file yet (" + error + ")";
  }
}

}  // namespace engine
