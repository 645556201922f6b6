#include "engine/prefs/DefaultPreferences.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

std::string defaultPreferencesPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // The base-directory convention says relative values are invalid and to be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    Log::warning("preferences: neither XDG_DATA_HOME nor HOME is set; preferences will not be kept");
    return {};
  }
  const fs::path folder = base / "wisp";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    Log::warning("preferences: cannot create the folder " + folder.string() + ": " +
                 (error ? error.message() : std::string("something else is in its place")) +
                 "; preferences will not be kept");
    return {};
  }
  return (folder / "preferences.json").string();
}

std::unique_ptr<Preferences> openDefaultPreferences() {
  std::string path = defaultPreferencesPath();
  if (path.empty()) return std::make_unique<MemoryPreferences>();
  return std::make_unique<FilePreferences>(std::move(path));
}

}  // namespace engine
