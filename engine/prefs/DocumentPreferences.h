#pragma once
// What the stores that keep a PreferencesDocument somewhere share: the values in memory,
// the dirty flag, and a save that never throws and reports a failing cause once, not every
// frame it is retried. A store says where the document goes (writeDocument) and how its
// successes and failures read in the log; loading is its own.
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesDocument.h"

namespace engine {

class DocumentPreferences : public Preferences {
public:
  DocumentPreferences(const DocumentPreferences&) = delete;
  DocumentPreferences& operator=(const DocumentPreferences&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  bool isDirty() const override { return dirty_; }
  bool save() noexcept override;

protected:
  DocumentPreferences() = default;

  // Writes the whole document's bytes; false with the reason in `error`.
  virtual bool writeDocument(const std::string& bytes, std::string& error) = 0;
  // The info line after a success that ends a run of failures.
  virtual std::string savedAgainMessage() const = 0;
  // The warning for a failure with a new cause.
  virtual std::string saveFailedMessage(const std::string& error) const = 0;

  PreferencesDocument document_;
  bool dirty_ = false;

private:
  void reportSaveFailure(const std::string& error);

  std::string lastSaveError_;  // the failure of the last save, empty after a success
};

}  // namespace engine
