#pragma once
// Appends log lines to a file, one "[level] text" line each, flushed as written so that
// the file holds everything up to a crash.
#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace engine {

class FileLogSink final : public LogSink {
public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  void write(const LogLine& line) override;

private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine
