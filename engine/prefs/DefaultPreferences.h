#pragma once
// Where the game keeps its preferences, and the store to use there.
#include <memory>
#include <string>

#include "engine/prefs/Preferences.h"

namespace engine {

// $XDG_DATA_HOME/wisp/preferences.json when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/wisp/preferences.json. Creates the folder. Empty, with a warning in the
// log, when there is no home folder or the folder cannot be created.
std::string defaultPreferencesPath();

// A file store at defaultPreferencesPath(), or a memory store (the game runs, nothing is
// kept) when there is no usable place.
std::unique_ptr<Preferences> openDefaultPreferences();

}  // namespace engine
