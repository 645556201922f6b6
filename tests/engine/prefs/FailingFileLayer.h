#pragma once
// A file layer in front of another that makes one chosen step fail: the n-th write, flush,
// rename or folder flush (creating a file counts as a write) returns EIO and does nothing.
// With no step chosen it only counts the steps, so a test can learn how many there are
// and then fail each in turn.
#include <cerrno>

#include "engine/prefs/FileLayer.h"

namespace prefs_test {

class FailingFileLayer final : public engine::FileLayer {
public:
  explicit FailingFileLayer(engine::FileLayer& inner, int failStep = 0) : inner_(inner), failStep_(failStep) {}

  int steps() const { return steps_; }
  bool failed() const { return failStep_ != 0 && steps_ >= failStep_; }

  engine::FileReadResult read(const std::string& path, std::size_t maxBytes) override { return inner_.read(path, maxBytes); }
  int create(const std::string& path, Handle& handle) override {
    if (fails()) return EIO;
    return inner_.create(path, handle);
  }
  int write(Handle handle, std::string_view bytes) override { return fails() ? EIO : inner_.write(handle, bytes); }
  int flush(Handle handle) override { return fails() ? EIO : inner_.flush(handle); }
  int close(Handle handle) override { return inner_.close(handle); }
  int rename(const std::string& from, const std::string& to) override { return fails() ? EIO : inner_.rename(from, to); }
  int flushFolder(const std::string& folder) override { return fails() ? EIO : inner_.flushFolder(folder); }
  int remove(const std::string& path) override { return inner_.remove(path); }
  Kind kind(const std::string& path, int& error) override { return inner_.kind(path, error); }

private:
  bool fails() { return ++steps_ == failStep_; }

  engine::FileLayer& inner_;
  int failStep_;
  int steps_ = 0;
};

}  // namespace prefs_test
