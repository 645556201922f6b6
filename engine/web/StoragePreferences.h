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

#include "engine/prefs/DocumentPreferences.h"
#include "engine/web/KeyValueStorage.h"

namespace engine {

class StoragePreferences final : public DocumentPreferences {
public:
  // Documents larger than this are not preferences.
  static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

  // Loads at once; `storage` must outlive the store.
  StoragePreferences(KeyValueStorage& storage, std::string key);

  const std::string& storageKey() const { return key_; }

private:
  bool writeDocument(const std::string& bytes, std::string& error) override;
  std::string savedAgainMessage() const override;
  std::string saveFailedMessage(const std::string& error) const override;
  void load();

  KeyValueStorage& storage_;
  std::string key_;
};

}  // namespace engine
