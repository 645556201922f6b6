#include "level/TextFile.h"

#include <filesystem>

#include "engine/prefs/DurableFile.h"

bool TextFile::read(const std::string& path, std::size_t largest, std::string& text, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) {
    why = "there is no such file";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    why = "this is not a file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) {
    why = "the file cannot be read";
    return false;
  }
  if (size > largest) {
    why = "the file is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(largest) + ")";
    return false;
  }
  engine::FileReadResult read = engine::readWholeFile(path, largest);
  if (read.status != engine::FileReadResult::Status::Read) {
    why = "the file cannot be read";
    return false;
  }
  text = std::move(read.bytes);
  return true;
}
