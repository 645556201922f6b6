/*
 * Opens the file for appending, so what it held before stays, and closes it with the sink; when
 * opening fails, each write returns without doing anything.
 */
#include "engine/log/FileLogSink.h"

namespace engine {

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
  if (file_ == nullptr) return;
  const auto level = toString(line.level);
  std::fprintf(file_, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
               static_cast<int>(line.text.size()), line.text.data());
  std::fflush(file_);
}

}  // namespace engine
