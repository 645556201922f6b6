#pragma once
// The preferences store kept in a JSON file; see Preferences.h for how to use it and for the
// file's format and safety. Loads at construction: a missing file gives the backup when
// there is one (else the defaults, silently), a damaged one is moved aside with a warning
// and the backup is used instead.
#include <string>

#include "engine/prefs/DefaultPreferences.h"
#include "engine/prefs/DocumentPreferences.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FileLayer.h"

namespace engine {

class FilePreferences final : public DocumentPreferences {
public:
  // Files larger than this are not preferences files.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

  explicit FilePreferences(std::string path);
  // Through another file layer (tests: failing steps, power cuts); `files` must outlive the
  // store.
  FilePreferences(std::string path, FileLayer& files);

  const std::string& path() const { return path_; }
  // The copy of the last file that loaded whole with a matching checksum.
  std::string backupPath() const { return path_ + ".bak"; }

private:
  bool writeDocument(const std::string& bytes, std::string& error) override;
  std::string savedAgainMessage() const override;
  std::string saveFailedMessage(const std::string& error) const override;
  void load();
  void removeStaleTemporaries();
  // Reads and checks one file; on success `document` holds it.
  FileReadResult::Status readDocument(const std::string& file, PreferencesDocument& document, std::string& bytes,
                                      std::string& problem) const;
  void refreshBackup(const std::string& goodBytes);
  void restoreMissing();
  void recoverFrom(const std::string& problem);
  // After the backup was loaded in the file's place: puts it back at the file's path.
  void restoreFile(const std::string& bytes, bool fileStillThere, std::string& message);

  std::string path_;
  FileLayer* files_;
};

}  // namespace engine
