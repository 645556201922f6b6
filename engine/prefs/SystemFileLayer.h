#pragma once
// FileLayer on the operating system's files (POSIX); systemFiles() hands out the one
// instance.
#include "engine/prefs/FileLayer.h"

namespace engine {

class SystemFileLayer final : public FileLayer {
public:
  FileReadResult read(const std::string& path, std::size_t maxBytes) override;
  int create(const std::string& path, Handle& handle) override;
  int write(Handle handle, std::string_view bytes) override;
  int flush(Handle handle) override;
  int close(Handle handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int flushFolder(const std::string& folder) override;
  int remove(const std::string& path) override;
  Kind kind(const std::string& path, int& error) override;
};

}  // namespace engine
