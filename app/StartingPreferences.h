#pragma once
// A preferences store that passes everything on to the store it wraps (owned by the
// caller) and remembers, for every key the game touches, the integer that key held before
// the game first touched it: the preferences a replay starts from.
//
//   StartingPreferences starting(world.preferences());
//   world.setPreferences(&starting);
//   ...
//   starting.values();   // {"LevelIndex": 3, ...}; keys that held nothing are left out
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/ForwardingPreferences.h"

class StartingPreferences final : public engine::ForwardingPreferences {
public:
  using ForwardingPreferences::ForwardingPreferences;

  int getInt(std::string_view key, int defaultValue = 0) const override {
    remember(key);
    return ForwardingPreferences::getInt(key, defaultValue);
  }
  void setInt(std::string_view key, int value) override {
    remember(key);
    ForwardingPreferences::setInt(key, value);
  }
  bool hasKey(std::string_view key) const override {
    remember(key);
    return ForwardingPreferences::hasKey(key);
  }
  void deleteKey(std::string_view key) override {
    remember(key);
    ForwardingPreferences::deleteKey(key);
  }

  const std::map<std::string, int, std::less<>>& values() const { return values_; }

private:
  void remember(std::string_view key) const;

  mutable std::map<std::string, int, std::less<>> values_;
  mutable std::set<std::string, std::less<>> seen_;
};
