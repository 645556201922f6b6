#pragma once
// A preferences store that passes every call on to the store it wraps (which stays owned
// by the caller): the base of stores that watch the game's use of another one and change
// only the calls they watch.
#include <string_view>

#include "engine/prefs/Preferences.h"

namespace engine {

class ForwardingPreferences : public Preferences {
public:
  explicit ForwardingPreferences(Preferences& store) : store_(store) {}

  int getInt(std::string_view key, int defaultValue = 0) const override { return store_.getInt(key, defaultValue); }
  void setInt(std::string_view key, int value) override { store_.setInt(key, value); }
  bool hasKey(std::string_view key) const override { return store_.hasKey(key); }
  void deleteKey(std::string_view key) override { store_.deleteKey(key); }
  bool isDirty() const override { return store_.isDirty(); }
  bool save() override { return store_.save(); }

protected:
  Preferences& store() const { return store_; }

private:
  Preferences& store_;
};

}  // namespace engine
