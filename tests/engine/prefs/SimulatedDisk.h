#pragma once
// Files in memory as a disk holds them across a power cut: what was written sits in a cache
// until it is flushed (a file's data by flush, the folder's names by flushFolder). The
// power can be set to go after a number of steps; from then on every call fails and
// changes nothing, and powerCut() turns the disk into what survived: for each file that was
// not flushed, its last flushed data or, as a real disk may leave it, part of what was
// written since; for the names, the last flushed ones or (as a journal may have committed
// them) the latest.
#include <cerrno>
#include <map>
#include <random>
#include <string>

#include "engine/prefs/FileLayer.h"

namespace prefs_test {

class SimulatedDisk final : public engine::FileLayer {
public:
  explicit SimulatedDisk(unsigned seed) : random_(seed) {}

  // The power goes after `steps` more steps that change the disk.
  void powerGoesAfter(int steps) { stepsLeft_ = steps; }
  bool powerIsOff() const { return stepsLeft_ == 0; }

  void powerCut() {
    std::bernoulli_distribution coin(0.5);
    if (!coin(random_)) names_ = flushedNames_;
    flushedNames_ = names_;
    for (auto& [id, file] : files_) {
      if (file.data == file.flushed) continue;
      if (coin(random_)) {
        file.data = file.flushed;
      } else {
        std::uniform_int_distribution<std::size_t> length(0, file.data.size());
        file.data.resize(length(random_));
      }
      file.flushed = file.data;
    }
    handles_.clear();
    stepsLeft_ = -1;
  }

  // Puts a file on the disk as if written and flushed long ago.
  void place(const std::string& path, const std::string& bytes) {
    const int id = nextFile_++;
    files_[id] = {bytes, bytes};
    names_[path] = id;
    flushedNames_[path] = id;
  }

  engine::FileReadResult read(const std::string& path, std::size_t maxBytes) override {
    engine::FileReadResult result;
    if (powerIsOff()) {
      result.status = engine::FileReadResult::Status::Failed;
      result.error = path + ": the power is off";
      return result;
    }
    const auto name = names_.find(path);
    if (name == names_.end()) return result;
    const std::string& data = files_[name->second].data;
    if (data.size() > maxBytes) {
      result.status = engine::FileReadResult::Status::Failed;
      result.error = path + " is too large";
      return result;
    }
    result.status = engine::FileReadResult::Status::Read;
    result.bytes = data;
    return result;
  }

  int create(const std::string& path, Handle& handle) override {
    if (!step()) return EIO;
    auto name = names_.find(path);
    if (name == names_.end()) {
      name = names_.emplace(path, nextFile_).first;
      files_[nextFile_++] = {};
    } else {
      files_[name->second].data.clear();
    }
    handle = nextHandle_++;
    handles_[handle] = name->second;
    return 0;
  }

  int write(Handle handle, std::string_view bytes) override {
    if (!step()) return EIO;
    const auto open = handles_.find(handle);
    if (open == handles_.end()) return EBADF;
    files_[open->second].data.append(bytes);
    return 0;
  }

  int flush(Handle handle) override {
    if (!step()) return EIO;
    const auto open = handles_.find(handle);
    if (open == handles_.end()) return EBADF;
    File& file = files_[open->second];
    file.flushed = file.data;
    return 0;
  }

  int close(Handle handle) override {
    handles_.erase(handle);
    return 0;
  }

  int rename(const std::string& from, const std::string& to) override {
    if (!step()) return EIO;
    const auto name = names_.find(from);
    if (name == names_.end()) return ENOENT;
    const int id = name->second;
    names_.erase(name);
    names_[to] = id;
    return 0;
  }

  int flushFolder(const std::string&) override {
    if (!step()) return EIO;
    flushedNames_ = names_;
    return 0;
  }

  int remove(const std::string& path) override {
    if (!step()) return EIO;
    return names_.erase(path) == 1 ? 0 : ENOENT;
  }

  Kind kind(const std::string& path, int& error) override {
    error = 0;
    return names_.count(path) != 0 ? Kind::File : Kind::Nothing;
  }

private:
  struct File {
    std::string data;     // what a reader sees now
    std::string flushed;  // what is on the disk for sure
  };

  bool step() {
    if (stepsLeft_ == 0) return false;
    if (stepsLeft_ > 0) --stepsLeft_;
    return true;
  }

  std::mt19937 random_;
  std::map<int, File> files_;
  std::map<std::string, int> names_;
  std::map<std::string, int> flushedNames_;
  std::map<Handle, int> handles_;
  int nextFile_ = 1;
  Handle nextHandle_ = 1;
  int stepsLeft_ = -1;
};

}  // namespace prefs_test
