/*
 * Carries out file operations with POSIX calls and turns their results into return codes: 0 for
 * success, otherwise an errno value. A file is written by create, write, flush and close on one
 * descriptor, which the caller holds and must close. Renaming and then flushing the folder makes
 * the new name durable.
 */
#include "engine/prefs/SystemFileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

// Leaves errno as the last fsync set it, and callers read it straight after.
int fsyncRetrying(int fd) {
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

FileLayer& systemFiles() {
  static SystemFileLayer files;
  return files;
}

FileReadResult SystemFileLayer::read(const std::string& path, std::size_t maxBytes) { return readWholeFile(path, maxBytes); }

int SystemFileLayer::create(const std::string& path, Handle& handle) {
  // Empties a file that already exists. The mode gives access to the owner only and applies just
  // when the file is new.
  handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  return handle < 0 ? errno : 0;
}

int SystemFileLayer::write(Handle handle, std::string_view bytes) {
  // One call may take only part of the bytes; the rest is offered again until none is left.
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // No progress and no errno: without this the loop could spin forever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int SystemFileLayer::flush(Handle handle) { return fsyncRetrying(handle) == 0 ? 0 : errno; }

int SystemFileLayer::close(Handle handle) {
  // An interrupted close has still released the descriptor on Linux; retrying would close
  // someone else's.
  if (::close(handle) == 0 || errno == EINTR) return 0;
  return errno;
}

int SystemFileLayer::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Filesystems that cannot flush a folder say so with EINVAL; their renames are as durable
// as they get.
int SystemFileLayer::flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Worked out before the close below, which may overwrite errno.
  const int result = fsyncRetrying(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return result;
}

int SystemFileLayer::remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

FileLayer::Kind SystemFileLayer::kind(const std::string& path, int& error) {
  error = 0;
  struct stat info {};
  // lstat does not follow links, so a symbolic link counts as Other even when it leads to a
  // regular file.
  if (::lstat(path.c_str(), &info) != 0) {
    // Both codes mean that nothing has this name; ENOTDIR says that a part above it is not a
    // folder. Other failures set `error` and give Other, so an unreadable path is not taken for a
    // missing one.
    if (errno != ENOENT && errno != ENOTDIR) error = errno;
    return error == 0 ? Kind::Nothing : Kind::Other;
  }
  return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

}  // namespace engine
