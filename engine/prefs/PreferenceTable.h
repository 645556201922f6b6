#pragma once
// The entries of a preferences store in memory, shared by the memory and the file store so
// that both behave the same. An entry holds a 32-bit integer, or the JSON text of anything
// else read from a file (kept as written so that it can be written back unchanged).
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

static_assert(sizeof(int) == 4, "preferences hold 32-bit integers as int");

// A value that is not a 32-bit integer, as JSON text.
struct ForeignJson {
  std::string text;
  bool operator==(const ForeignJson&) const = default;
};

using PreferenceValue = std::variant<int, ForeignJson>;

class PreferenceTable {
public:
  using Entries = std::map<std::string, PreferenceValue, std::less<>>;

  int getInt(std::string_view key, int defaultValue) const;
  // True when the table changed. A key that is not valid UTF-8 cannot be written to a file
  // and read back, so it is refused with a warning (and false).
  bool setInt(std::string_view key, int value);
  bool has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
  // True when there was an entry to remove.
  bool erase(std::string_view key);
  // Used when loading; a later entry under the same key replaces an earlier one.
  void set(std::string key, PreferenceValue value) { entries_.insert_or_assign(std::move(key), std::move(value)); }

  const Entries& entries() const { return entries_; }
  bool operator==(const PreferenceTable&) const = default;

private:
  Entries entries_;
};

}  // namespace engine
