/*
 * Loads a preferences document from one storage key during construction, and supplies the write
 * and the message texts that the base class asks for through its virtual methods.
 */
#include "engine/web/StoragePreferences.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

StoragePreferences::StoragePreferences(KeyValueStorage& storage, std::string key)
    : storage_(storage), key_(std::move(key)) {
  // Must stay in the body: it reads storage_ and key_, which the initializer list sets first.
  load();
}

bool StoragePreferences::writeDocument(const std::string& bytes, std::string& error) {
  return storage_.write(key_, bytes, error);
}

std::string StoragePreferences::savedAgainMessage() const {
  return "preferences: saved to the browser's storage again";
}

std::string StoragePreferences::saveFailedMessage(const std::string& error) const {
  return "preferences: the browser's storage refused them, playing from memory, will retry: " + error;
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
  // The size is checked before parsing, so an oversized text is not parsed at all; it leaves
  // `parsed` empty and takes the same path as a malformed one. Exactly 1,048,576 bytes still pass.
  if (read.value.size() > kMaxDocumentBytes) error = "larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
  else parsed = readPreferencesDocument(read.value, error);
  if (parsed) {
    document_ = std::move(*parsed);
    return;
  }
  std::string message = "preferences: the stored value of \"" + key_ + "\" is damaged (" + error + ")";
  std::string copyError;
  const std::string aside = key_ + ".corrupt";
  // The copy is made during loading because writeDocument() later writes to key_ itself, which
  // would replace the damaged text.
  if (storage_.write(aside, read.value, copyError)) message += "; kept it as \"" + aside + "\"";
  else message += "; could not keep a copy (" + copyError + ")";
  Log::warning(message + "; using the defaults");
}

}  // namespace engine
