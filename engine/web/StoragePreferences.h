#pragma once
// The preferences store kept under one key of a KeyValueStorage (the browser's local
// storage), as the same JSON document the desktop's file holds (PreferencesDocument.h), so
// that entries a newer game wrote survive an older one. See Preferences.h for the contract.
//
// Storage that cannot be read (blocked) or written (blocked, full) never stops the game:
// the values live in memory, a warning says so once per cause, and every later save tries
// again. A damaged document is copied to "<key>.corrupt" (when the storage lets us) with a
// warning, and the store starts from the defaults.
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesDocument.h"
#include "engine/web/KeyValueStorage.h"

namespace engine {

class StoragePreferences final : public Preferences {
public:
  // Documents larger than this are not preferences.
  static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

  // Loads at once; `storage` must outlive the store.
  StoragePreferences(KeyValueStorage& storage, std::string key);
  StoragePreferences(const StoragePreferences&) = delete;
  StoragePreferences& operator=(const StoragePreferences&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  bool isDirty() const override { return dirty_; }
  bool save() noexcept override;

  const std::string& storageKey() const { return key_; }

private:
  void load();
  void reportSaveFailure(const std::string& error);

  KeyValueStorage& storage_;
  std::string key_;
  PreferencesDocument document_;
  bool dirty_ = false;
  std::string lastSaveError_;  // the failure of the last save, empty after a success
};

}  // namespace engine
