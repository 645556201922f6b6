/*
 * Checks that the path exists, is a file and is small enough before reading it, and fills `text`
 * only when the read succeeds.
 */
#include "level/TextFile.h"

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PathInfo.h"

bool TextFile::read(const std::string& path, std::size_t largest, std::string& text, std::string& why) {
  const engine::PathInfo info = engine::PathInfo::of(path);
  if (!info.exists()) {
    why = "there is no such file";
    return false;
  }
  if (!info.isFile()) {
    why = "this is not a file";
    return false;
  }
  const std::uintmax_t size = info.size;
  if (size > largest) {
    why = "the file is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(largest) + ")";
    return false;
  }
  // The limit is passed again because the file can grow after its size was taken.
  engine::FileReadResult read = engine::readWholeFile(path, largest);
  if (read.status != engine::FileReadResult::Status::Read) {
    why = "the file cannot be read";
    return false;
  }
  text = std::move(read.bytes);
  return true;
}
