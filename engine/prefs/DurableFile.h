#pragma once
// File operations for data that must survive crashes, kills and power loss (POSIX).
//
// replaceFileDurably writes the standard crash-safe way: a temporary file beside the target,
// flushed to disk, renamed over the target, then the folder flushed so that the rename
// itself is on disk. At every moment the target holds either its old or its new contents,
// whole. One writer at a time per target: the temporary file's name is fixed.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct FileReadResult {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;   // when Read
  std::string error;   // when Failed: what went wrong, the file's name included
};

// Reads a whole regular file of at most maxBytes. A path that does not exist, or whose folder
// does not, is Missing; anything else that stops the read (no permission, a folder or a
// device in its place, a read error, too large) is Failed.
FileReadResult readWholeFile(const std::string& path, std::size_t maxBytes);
// A limit for files that have none of their own (scenes, shaders, scripts): far above any
// real one, it only keeps a wrong path from asking for gigabytes.
inline constexpr std::size_t kLargestDataFile = 256U * 1024U * 1024U;

// Replaces the file at `path` with `bytes`. False, with `error` naming the file and the
// problem, when any step failed; the old file is then untouched and no temporary file is
// left behind.
bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& error);

// Renames the file (or whatever is at `path`) to "<path><suffix><n>" with the smallest n >= 1
// not yet taken, and returns that name; empty, with `error` set, when it could not.
std::string moveAside(const std::string& path, std::string_view suffix, std::string& error);

}  // namespace engine
