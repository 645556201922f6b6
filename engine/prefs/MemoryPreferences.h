#pragma once
// A preferences store that lives only in memory: for tests, and for when no storage is
// usable. It behaves like the file store in every way except that nothing outlives it;
// save() always succeeds.
#include "engine/prefs/PreferenceTable.h"
#include "engine/prefs/Preferences.h"

namespace engine {

class MemoryPreferences final : public Preferences {
public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  bool isDirty() const override { return dirty_; }
  bool save() override;

private:
  PreferenceTable table_;
  bool dirty_ = false;
};

}  // namespace engine
