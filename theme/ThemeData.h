#pragma once
// A theme: three keyed tables of values that the theme setters (and the level's looks)
// put on the scene, looked up by key: references to engine objects (sprites, materials,
// meshes, template objects), colours and floats. Themes are read-only while the game runs.
//
//   const ThemeData& night = *assets.find<ThemeData>("themeNight");
//   engine::Color wall = night.GetColorThemeValue("wall");     // (0, 0, 0, 0) when missing
//   float glow = night.GetFloatThemeValue("glow");             // -1 when missing
//   auto* lamp = dynamic_cast<engine::SceneObject*>(night.GetObjectThemeValue("decoration"));
//
// A lookup of a key that a non-empty table lacks writes one warning line ("ThemeData: wall
// theme key not found", about the theme) and returns the fallback; a table that is absent
// or empty returns the fallback silently. In designer data each table is a list of
// {"key", "value"} entries (engine/scene/KeyedTable.h).
#include <string_view>

#include "engine/binding/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/KeyedTable.h"

class ThemeData final : public engine::Asset {
  ENGINE_ASSET(ThemeData, engine::Asset)

public:
  engine::KeyedTable<engine::Ref<engine::EngineObject>> themeRefereceValues;
  engine::KeyedTable<engine::Color> themeColorValues;
  engine::KeyedTable<float> themeFloatValues;

  // The object under the key; null when not found (or when it is gone).
  engine::EngineObject* GetObjectThemeValue(std::string_view targetKey) const;
  // The colour under the key; transparent black (0, 0, 0, 0) when not found.
  engine::Color GetColorThemeValue(std::string_view targetKey) const;
  // The float under the key; -1 when not found.
  float GetFloatThemeValue(std::string_view targetKey) const;

  static void describe(engine::TypeBuilder<ThemeData>& t) {
    t.field("themeRefereceValues", &ThemeData::themeRefereceValues)
        .field("themeColorValues", &ThemeData::themeColorValues)
        .field("themeFloatValues", &ThemeData::themeFloatValues);
  }

private:
  // Absent and empty tables answer nothing without a word; a miss in a filled one warns.
  template <class V>
  const V* lookUp(const engine::KeyedTable<V>& table, std::string_view key) const {
    if (!table.isAssigned() || table.empty()) return nullptr;
    const V* found = table.find(key);
    if (found == nullptr) DebugKeyNotFound(key);
    return found;
  }
  void DebugKeyNotFound(std::string_view key) const;
};
