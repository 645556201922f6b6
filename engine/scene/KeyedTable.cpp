/*
 * Does the JSON side of reading and writing keyed tables once for all value types.
 * readKeyedEntries() checks the shape of each entry and hands its value to a callback that knows
 * the type; appendKeyedEntry() makes an entry whose value the caller fills in. Reading goes on
 * past a bad entry, so that one pass reports the problems of the whole list.
 */
#include "engine/scene/KeyedTable.h"

#include <nlohmann/json.hpp>
#include <optional>


namespace engine::detail {

namespace {
// Where `key` was first written among the entries read so far.
std::optional<std::size_t> firstWritten(const std::vector<std::pair<std::string, std::size_t>>& seen,
                                        const std::string& key) {
  for (const auto& [name, index] : seen)
    if (name == key) return index;
  return std::nullopt;
}

}  // namespace

// On failure, good entries have already gone into `table`, so the caller should pass a temporary
// and keep it only when the result is true. Null data returns true with `absent` set and the table
// untouched.
bool readKeyedEntries(const Json& v, DataReader& reader, const std::string& where, bool& absent, void* table,
                      KeyedValueReader readValue) {
  absent = v.is_null();
  if (absent) return true;
  if (!v.is_array()) {
    reader.problem(where, "expected a list of {\"key\", \"value\"} entries, found " + jsonTypeName(v));
    return false;
  }
  std::vector<std::pair<std::string, std::size_t>> seen;  // every key written, and where first
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Json& entry = v[i];
    const std::string at = where + "/" + std::to_string(i);
    if (!entry.is_object()) {
      reader.problem(at, "expected an entry {\"key\", \"value\"}, found " + jsonTypeName(entry));
      ok = false;
      continue;
    }
    for (const auto& [name, ignored] : entry.items())
      if (name != "key" && name != "value") {
        reader.problem(at + "/" + name, "unknown entry field '" + name + "' (expected \"key\" and \"value\")");
        ok = false;
      }
    const auto key = entry.find("key");
    if (key == entry.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
      reader.problem(at + "/key", "expected a key of text that is not empty");
      ok = false;
      continue;
    }
    const std::string& name = key->get_ref<const std::string&>();
    if (const auto first = firstWritten(seen, name)) {
      reader.problem(at + "/key", "the key '" + name + "' is written a second time (first at " + reader.fullPointer(where) + "/" +
                                      std::to_string(*first) + ")");
      ok = false;
      continue;
    }
    // Noted before the value is looked at, so a key whose value is missing or bad still counts as
    // written. With "wall" in entries 0 and 2, the problem is placed at entry 2 and names entry 0
    // as the first.
    seen.emplace_back(name, i);
    const auto value = entry.find("value");
    if (value == entry.end()) {
      reader.problem(at + "/value", "the entry '" + name + "' has no value");
      ok = false;
      continue;
    }
    if (!readValue(table, name, *value, reader, at + "/value")) ok = false;
  }
  return ok;
}

Json& appendKeyedEntry(Json& list, const std::string& key) {
  list.push_back(Json{{"key", key}, {"value", nullptr}});
  // The reference points into the list's last element, so write the value before appending again:
  // growth may move the elements.
  return list.back()["value"];
}

}  // namespace engine::detail
