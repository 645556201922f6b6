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
#include <optional>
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
    if (v.is_null()) {
      out.reset();
      return true;
    }
    if (!v.is_array()) {
      reader.problem(where, "expected a list of {\"key\", \"value\"} entries, found " + detail::jsonTypeName(v));
      return false;
    }
    KeyedTable<V> table;
    table.clear();
    std::vector<std::pair<std::string, std::size_t>> seen;  // every key written, and where first
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Json& entry = v[i];
      const std::string at = where + "/" + std::to_string(i);
      if (!entry.is_object()) {
        reader.problem(at, "expected an entry {\"key\", \"value\"}, found " + detail::jsonTypeName(entry));
        ok = false;
        continue;
      }
      for (const auto& [name, ignored] : entry.items())
        if (name != "key" && name != "value") {
          reader.problem(at + "/" + name, "unknown entry field '" + name + "' (expected \"key\" and \"value\")");
          ok = false;
        }
      const auto key = entry.find("key");
      if (key == entry.end() || !key->is_string() || key->template get_ref<const std::string&>().empty()) {
        reader.problem(at + "/key", "expected a key of text that is not empty");
        ok = false;
        continue;
      }
      const std::string& name = key->template get_ref<const std::string&>();
      if (const auto first = firstWritten(seen, name)) {
        reader.problem(at + "/key", "the key '" + name + "' is written a second time (first at " + where + "/" +
                                        std::to_string(*first) + ")");
        ok = false;
        continue;
      }
      seen.emplace_back(name, i);
      const auto value = entry.find("value");
      if (value == entry.end()) {
        reader.problem(at + "/value", "the entry '" + name + "' has no value");
        ok = false;
        continue;
      }
      V read{};
      if (FieldTraits<V>::read(read, *value, reader, at + "/value")) table.add(name, std::move(read));
      else ok = false;
    }
    if (ok) out = std::move(table);
    return ok;
  }

  static Json write(const KeyedTable<V>& table) {
    if (!table.isAssigned()) return nullptr;
    Json list = Json::array();
    for (const auto& [key, value] : table.entries()) list.push_back(Json{{"key", key}, {"value", FieldTraits<V>::write(value)}});
    return list;
  }

private:
  static std::optional<std::size_t> firstWritten(const std::vector<std::pair<std::string, std::size_t>>& seen,
                                                 const std::string& key) {
    for (const auto& [name, index] : seen)
      if (name == key) return index;
    return std::nullopt;
  }
};

}  // namespace engine
