#include "app/StartingPreferences.h"

void StartingPreferences::remember(std::string_view key) const {
  if (seen_.find(key) != seen_.end()) return;
  seen_.emplace(key);
  // Something that is not an integer reads as the default, as it would from an empty store.
  if (!store().hasKey(key)) return;
  const int a = store().getInt(key, 0);
  if (a == store().getInt(key, 1)) values_.emplace(std::string(key), a);
}
