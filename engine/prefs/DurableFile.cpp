#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string describeErrno(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string failure(std::string_view what, const std::string& path, int code) {
  return std::string(what) + " " + path + ": " + describeErrno(code);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int closeKeepingErrno(int fd) {
  const int saved = errno;
  const int result = ::close(fd);
  errno = saved;
  return result;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int fsyncRetrying(int fd) {
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Makes a rename in the folder durable. Filesystems that cannot flush a folder say so with
// EINVAL; their renames are as durable as they get.
bool syncFolder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = failure("cannot open the folder", folder, errno);
    return false;
  }
  const bool ok = fsyncRetrying(fd) == 0 || errno == EINVAL;
  if (!ok) error = failure("cannot flush the folder", folder, errno);
  closeKeepingErrno(fd);
  return ok;
}

}  // namespace

FileReadResult readWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Non-blocking so that a pipe put in the file's place cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    result.status = FileReadResult::Status::Failed;
    result.error = failure("cannot open", path, errno);
    return result;
  }
  result.status = FileReadResult::Status::Failed;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = failure("cannot inspect", path, errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    result.error = path + " is too large (" + std::to_string(info.st_size) + " bytes)";
  } else {
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
      if (filled == result.bytes.size()) {
        // The file may have grown since fstat: read on to its end, within the limit.
        if (filled > maxBytes) {
          result.error = path + " is too large (over " + std::to_string(maxBytes) + " bytes)";
          break;
        }
        result.bytes.resize(std::min(filled + 4096, maxBytes + 1));
      }
      const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
      if (got < 0) {
        if (errno == EINTR) continue;
        result.error = failure("cannot read", path, errno);
        break;
      }
      if (got == 0) {
        result.bytes.resize(filled);
        result.status = FileReadResult::Status::Read;
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
  }
  if (result.status != FileReadResult::Status::Read) result.bytes.clear();
  ::close(fd);
  return result;
}

bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = failure("cannot create", temporary, errno);
    return false;
  }
  const char* step = nullptr;
  if (!writeAll(fd, bytes)) step = "cannot write";
  else if (fsyncRetrying(fd) != 0) step = "cannot flush";
  if (step != nullptr) {
    error = failure(step, temporary, errno);
    closeKeepingErrno(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // close can report a delayed write error (network filesystems); the data is not safe then.
  if (::close(fd) != 0 && errno != EINTR) {
    error = failure("cannot write", temporary, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = failure("cannot rename " + temporary + " to", path, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return syncFolder(folderOf(path), error);
}

std::string moveAside(const std::string& path, std::string_view suffix, std::string& error) {
  // Never overwrite an earlier file kept aside: each may hold something worth recovering.
  for (int n = 1; n <= 100000; ++n) {
    std::string target = path;
    target += suffix;
    target += std::to_string(n);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (errno != ENOENT) {
      error = failure("cannot inspect", target, errno);
      return {};
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
      error = failure("cannot rename " + path + " to", target, errno);
      return {};
    }
    return target;
  }
  error = "cannot move " + path + " aside: too many files kept aside already";
  return {};
}

}  // namespace engine
