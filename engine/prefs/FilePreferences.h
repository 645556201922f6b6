#pragma once
// The preferences store kept in a JSON file; see Preferences.h for how to use it and for the
// file's format and safety. Loads at construction: a missing file gives the defaults
// silently, a damaged one is moved aside with a warning and the backup is used instead.
#include <string>

#include "engine/prefs/DefaultPreferences.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesDocument.h"

namespace engine {

class FilePreferences final : public Preferences {
public:
  // Files larger than this are not preferences files.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

  explicit FilePreferences(std::string path);
  FilePreferences(const FilePreferences&) = delete;
  FilePreferences& operator=(const FilePreferences&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  bool isDirty() const override { return dirty_; }
  bool save() noexcept override;

  const std::string& path() const { return path_; }
  // The copy of the last file that loaded good.
  std::string backupPath() const { return path_ + ".bak"; }

private:
  void load();
  // Reads and checks one file; on success `document` holds it.
  FileReadResult::Status readDocument(const std::string& file, PreferencesDocument& document, std::string& bytes,
                                      std::string& problem) const;
  void refreshBackup(const std::string& goodBytes);
  void recoverFrom(const std::string& problem);
  void reportSaveFailure(const std::string& error);

  std::string path_;
  PreferencesDocument document_;
  bool dirty_ = false;
  std::string lastSaveError_;  // the failure of the last save, empty after a success
};

}  // namespace engine
