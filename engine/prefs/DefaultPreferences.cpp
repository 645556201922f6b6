/*
 * Chooses where preferences are kept and opens them. defaultPreferencesPath() finds the user's
 * data folder, creates the subfolder and returns the file's path, or an empty string after logging
 * why there is none. openDefaultPreferences() turns that empty path into preferences held in
 * memory, so the caller gets a working object either way.
 */
#include "engine/prefs/DefaultPreferences.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PathText.h"

namespace engine {

std::string defaultPreferencesPath() {
  std::string base;
  // The base-directory convention says relative values are invalid and to be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    // With HOME set to /home/user the file ends up as
    // /home/user/.local/share/wisp/preferences.json.
    base = PathText::join(home, ".local/share");
  } else {
    Log::warning("preferences: neither XDG_DATA_HOME nor HOME is set; preferences will not be kept");
    return {};
  }
  const std::string folder = PathText::join(base, "wisp");
  // The folder must exist before a path is handed out; a failure here costs persistence, not the
  // start.
  if (const int error = PathText::makeFolders(folder); error != 0) {
    Log::warning("preferences: cannot create the folder " + folder + ": " +
                 (error == ENOTDIR ? std::string("something else is in its place")
                                   : std::generic_category().message(error)) +
                 "; preferences will not be kept");
    return {};
  }
  return PathText::join(folder, "preferences.json");
}

std::unique_ptr<Preferences> openDefaultPreferences() {
  std::string path = defaultPreferencesPath();
  if (path.empty()) return std::make_unique<MemoryPreferences>();
  return std::make_unique<FilePreferences>(std::move(path));
}

}  // namespace engine
