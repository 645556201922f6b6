#pragma once
// A table from text keys to values, kept with a data asset as designer data: engine
// objects (sprites, materials, meshes, templates), colours, floats, or any other kind that
// designer data can hold. Keys are matched exactly, case included.
//
// A table may be absent (never assigned) or assigned and empty; readers that care can
// tell the two apart, and both find nothing.
//
//   class Palette : public engine::Asset {
//     ENGINE_ASSET(Palette, engine::Asset)
//   public:
//     engine::KeyedTable<engine::Color> colors;
//     static void describe(engine::TypeBuilder<Palette>& t) { t.field("colors", &Palette::colors); }
//   };
//
// In designer data a table is a list of entries, each an object with a "key" and a
// "value" (null, or leaving the field out, keeps the table absent):
//
//   "colors": [ { "key": "wall", "value": [0.2, 0.2, 0.3, 1] },
//               { "key": "floor", "value": [0.9, 0.9, 0.8, 1] } ]
//
// A list rather than a JSON object because a JSON reader keeps only the last of two equal
// names without a word, and a key written twice must be reported. Every problem is
// placed by JSON pointer: an entry that is not an object, a missing or empty key, a key
// written a second time, an unknown entry field, and whatever the value's own kind reports
// (a name that resolves to nothing, an object of the wrong kind, a value of the wrong
// shape). A table with any problem is left as it was.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

template <class V>
class KeyedTable {
public:
  using Entry = std::pair<std::string, V>;

  // Whether the table was ever assigned (designer data that names it, or add()).
  bool isAssigned() const { return assigned_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // The entries in the order they were written.
  const std::vector<Entry>& entries() const { return entries_; }

  // The value under `key`, or null. No allocation: tables stay small, a scan is quickest.
  const V* find(std::string_view key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* find(std::string_view key) { return const_cast<V*>(std::as_const(*this).find(key)); }

  // Adds an entry; false (and nothing changes) when the key is already there.
  bool add(std::string key, V value) {
    assigned_ = true;
    if (find(key) != nullptr) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // Back to absent.
  void reset() {
    entries_.clear();
    assigned_ = false;
  }
  // Assigned and empty.
  void clear() {
    entries_.clear();
    assigned_ = true;
  }

private:
  std::vector<Entry> entries_;
  bool assigned_ = false;
};

namespace detail {
// Reads a table's entries from designer data with every check above, handing each entry's
// value to `readValue` (which reports its own problems and keeps what it read); the JSON
// work is done once, in KeyedTable.cpp, for every kind of value. `absent` says the data
// was null. False when anything was wrong.
using KeyedValueReader = bool (*)(void* table, const std::string& key, const Json& value, DataReader& reader,
                                  const std::string& where);
bool readKeyedEntries(const Json& v, DataReader& reader, const std::string& where, bool& absent, void* table,
                      KeyedValueReader readValue);
// Appends the entry {"key": key, "value": null} to the list `list`; its value is to be written in place.
Json& appendKeyedEntry(Json& list, const std::string& key);
}  // namespace detail

template <class V>
struct FieldTraits<KeyedTable<V>> {
  static void remap(KeyedTable<V>& table, const RefRemapper& remapper) {
    KeyedTable<V> mapped;
    if (table.isAssigned()) mapped.clear();
    for (const auto& [key, value] : table.entries()) {
      V v = value;
      FieldTraits<V>::remap(v, remapper);
      mapped.add(key, std::move(v));
    }
    table = std::move(mapped);
  }

  static bool read(KeyedTable<V>& out, const Json& v, DataReader& reader, const std::string& where) {
    KeyedTable<V> table;
    table.clear();
    bool absent = false;
    const bool ok = detail::readKeyedEntries(
        v, reader, where, absent, &table,
        [](void* into, const std::string& key, const Json& value, DataReader& r, const std::string& at) {
          V read{};
          if (!FieldTraits<V>::read(read, value, r, at)) return false;
          static_cast<KeyedTable<V>*>(into)->add(key, std::move(read));
          return true;
        });
    if (absent) {
      out.reset();
      return true;
    }
    if (ok) out = std::move(table);
    return ok;
  }

  static void write(const KeyedTable<V>& table, Json& out) {
    if (!table.isAssigned()) {
      detail::writeNull(out);
      return;
    }
    detail::writeEmptyArray(out);
    for (const auto& [key, value] : table.entries()) FieldTraits<V>::write(value, detail::appendKeyedEntry(out, key));
  }
};

}  // namespace engine
