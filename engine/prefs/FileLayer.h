#pragma once
// The file operations the preferences store and the durable writes are made of, behind one
// interface so that tests can put a layer of their own in between: one that makes any
// chosen step fail, or one that keeps files in memory and forgets whatever was not flushed
// when the power goes. systemFiles() is the real one (POSIX).
//
// Every call that can fail returns 0 or an errno value; nothing throws.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/prefs/DurableFile.h"

namespace engine {

class FileLayer {
public:
  using Handle = int;
  enum class Kind { Nothing, File, Other };

  virtual ~FileLayer() = default;

  // As readWholeFile (DurableFile.h).
  virtual FileReadResult read(const std::string& path, std::size_t maxBytes) = 0;
  // Creates the file, or empties it, for writing.
  virtual int create(const std::string& path, Handle& handle) = 0;
  virtual int write(Handle handle, std::string_view bytes) = 0;
  // Puts what was written on disk.
  virtual int flush(Handle handle) = 0;
  // Always releases the handle; an error means written data may not be safe.
  virtual int close(Handle handle) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // Puts the folder's entries (renames, new and removed files) on disk.
  virtual int flushFolder(const std::string& folder) = 0;
  virtual int remove(const std::string& path) = 0;
  // What is at the path, without following a link; `error` set when that cannot be told.
  virtual Kind kind(const std::string& path, int& error) = 0;

protected:
  FileLayer() = default;
  FileLayer(const FileLayer&) = default;
  FileLayer& operator=(const FileLayer&) = default;
};

// The operating system's files.
FileLayer& systemFiles();

// As replaceFileDurably and moveAside (DurableFile.h), through the given layer.
bool replaceFileDurably(FileLayer& files, const std::string& path, std::string_view bytes, std::string& error);
std::string moveAside(FileLayer& files, const std::string& path, std::string_view suffix, std::string& error);

}  // namespace engine
