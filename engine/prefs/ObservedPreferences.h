#pragma once
// A preferences store that tells an observer about every write, then passes it on to the
// store it wraps (which stays owned by the caller). Reads, saving and the file are the
// wrapped store's.
//
//   engine::FilePreferences file(path);
//   engine::ObservedPreferences prefs(file, [](std::string_view key, std::optional<int> value) {
//     ...  // value is empty for deleteKey
//   });
//   world.setPreferences(&prefs);
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/prefs/ForwardingPreferences.h"

namespace engine {

class ObservedPreferences final : public ForwardingPreferences {
public:
  using Observer = std::function<void(std::string_view key, std::optional<int> value)>;

  ObservedPreferences(Preferences& store, Observer observer)
      : ForwardingPreferences(store), observer_(std::move(observer)) {}

  void setInt(std::string_view key, int value) override {
    if (observer_) observer_(key, value);
    ForwardingPreferences::setInt(key, value);
  }
  void deleteKey(std::string_view key) override {
    if (observer_) observer_(key, std::nullopt);
    ForwardingPreferences::deleteKey(key);
  }

private:
  Observer observer_;
};

}  // namespace engine
