#pragma once
// The preferences store: the game's progress and switches, kept between runs as 32-bit
// signed integers under text keys ("LevelIndex", "audioON", booleans as 1 and 0).
// See examples/prefs.cpp.
//
// Opening a store. Games use the file store at the platform's usual place, or the memory
// store when no storage is usable; openDefaultPreferences() (DefaultPreferences.h) picks;
// tests use a MemoryPreferences.
//
// Reading and writing. A key that was never set, or that holds something that is not a
// 32-bit integer (a newer game's data, a hand edit), reads as the given default.
//
// Saving. setInt and deleteKey only change memory and mark the store dirty (setting a value
// it already holds does not). The frame loop calls save() at the end of every frame in which
// isDirty() is true, and at quit; game code does not need to call it. save() returns at once
// when nothing changed, never throws, and returns false when the write failed: the values
// stay in memory, the store stays dirty and the next call tries again. The first failure of
// a run of identical failures is logged as a warning, the rest quietly (the frame loop retries
// every frame), and a save that works again after failures is logged as info.
//
// The file. FilePreferences keeps a human-readable JSON file with a format version and a
// checksum of its contents:
//
//   { "format": 1, "values": { "LevelIndex": 7, "audioON": 1 }, "checksum": "fnv1a64:..." }
//
// Keys may be any UTF-8 text. Entries it does not understand, at any level, are kept as
// written and written back, so running an older game never loses a newer game's data.
// Every write replaces the file whole (temporary file, flushed to disk, renamed over the old
// one, folder flushed), so a crash, a kill or a power cut at any moment leaves either the old
// or the new file. A file that is damaged anyway (a bad disk, a hand edit), even in a way
// that still parses, is moved aside next to it as "<file>.corrupt-<n>" with a warning in the
// log, and the store falls back to "<file>.bak" or else to the defaults. A missing file is
// taken from the backup too, with a warning. The backup is a copy of the last file that
// loaded whole with a matching checksum: a file without one (written by hand; to edit the
// file, remove its "checksum" member) is read, but becomes the backup only once it has been
// saved again. Temporary files left by a write cut short are removed at the next start.
//
// One thread (the main loop) uses a store, and one store at a time owns a file.
#include <string_view>

namespace engine {

class Preferences {
public:
  virtual ~Preferences() = default;

  // The integer stored under the key, or defaultValue when the key is absent or holds
  // anything other than a 32-bit integer.
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  // Stores the value (replacing whatever the key held) and marks the store dirty when that
  // changed anything. A key that is not valid UTF-8 is refused with a warning.
  virtual void setInt(std::string_view key, int value) = 0;
  // True when the key holds anything, an integer or not.
  virtual bool hasKey(std::string_view key) const = 0;
  // Removes whatever the key holds; marks the store dirty when there was something.
  virtual void deleteKey(std::string_view key) = 0;
  // A value changed since the last successful save.
  virtual bool isDirty() const = 0;
  // Writes now when dirty; true on success (or when nothing needed writing). Never throws.
  virtual bool save() = 0;

protected:
  Preferences() = default;
  Preferences(const Preferences&) = default;
  Preferences& operator=(const Preferences&) = default;
};

}  // namespace engine
