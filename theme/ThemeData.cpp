/*
 * Answers lookups by key for objects, colours and floats. Each getter goes through lookUp, which
 * yields a pointer to the table's entry or null, and turns null into a fallback of its own type.
 */
#include "theme/ThemeData.h"

#include <string>

#include "engine/log/Log.h"

engine::EngineObject* ThemeData::GetObjectThemeValue(std::string_view targetKey) const {
  const engine::Ref<engine::EngineObject>* found = lookUp(themeRefereceValues, targetKey);
  return found != nullptr ? found->get() : nullptr;
}

engine::Color ThemeData::GetColorThemeValue(std::string_view targetKey) const {
  const engine::Color* found = lookUp(themeColorValues, targetKey);
  return found != nullptr ? *found : engine::Color::clear();
}

float ThemeData::GetFloatThemeValue(std::string_view targetKey) const {
  const float* found = lookUp(themeFloatValues, targetKey);
  // A stored -1 cannot be told from a missing key.
  return found != nullptr ? *found : -1.0f;
}

void ThemeData::DebugKeyNotFound(std::string_view key) const {
  // The key is copied into a string because + does not join a literal to a string_view.
  engine::Log::warning("ThemeData: " + std::string(key) + " theme key not found", this);
}
