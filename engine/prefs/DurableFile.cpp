/*
 * Reads a file whole and replaces one so that a crash leaves either the old or the new contents at
 * the path. readWholeFile talks to the operating system directly; replacing and moving aside go
 * through a FileLayer, and the overloads without one pass systemFiles(). The order in
 * replaceFileDurably is what makes it durable: write, flush, close, rename, flush the folder.
 * Failures come back as text naming the path.
 */
#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/prefs/FileLayer.h"

namespace engine {

namespace {

std::string describeErrno(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string failure(std::string_view what, const std::string& path, int code) {
  return std::string(what) + " " + path + ": " + describeErrno(code);
}

// Gives the folder whose entry the rename changes: "/a/b" gives "/a", "/b" gives "/", and a bare
// "b" gives ".".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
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
  // Failed is assumed from here on; only reaching the end of the file turns it into Read, so the
  // error branches need to set just the text.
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
        // The buffer may reach one byte past the limit, to tell a full file from one that is too
        // large. With maxBytes 100, a 100-byte file gets a 101-byte buffer and the next read
        // returns 0, so it is accepted; a 101st byte makes filled 101 and the file is refused.
        result.bytes.resize(std::min(filled + 4096, maxBytes + 1));
      }
      const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
      if (got < 0) {
        // A signal interrupted the read before any data arrived, so the same read is simply tried
        // again.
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
  // A read that failed midway has filled part of the buffer; callers must not see those bytes.
  if (result.status != FileReadResult::Status::Read) result.bytes.clear();
  ::close(fd);
  return result;
}

bool replaceFileDurably(FileLayer& files, const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".tmp";
  FileLayer::Handle handle = -1;
  if (const int code = files.create(temporary, handle); code != 0) {
    error = failure("cannot create", temporary, code);
    return false;
  }
  // Stays null while write and flush succeed. Flush is skipped after a failed write, so code and
  // step describe the first failure.
  const char* step = nullptr;
  int code = files.write(handle, bytes);
  if (code != 0) step = "cannot write";
  else if ((code = files.flush(handle)) != 0) step = "cannot flush";
  if (step != nullptr) {
    error = failure(step, temporary, code);
    files.close(handle);
    files.remove(temporary);
    return false;
  }
  // close can report a delayed write error (network filesystems); the data is not safe then.
  if ((code = files.close(handle)) != 0) {
    error = failure("cannot write", temporary, code);
    files.remove(temporary);
    return false;
  }
  // The temporary file must be flushed and closed by now: renaming earlier could put a name on
  // disk whose contents are not there yet.
  if ((code = files.rename(temporary, path)) != 0) {
    error = failure("cannot rename " + temporary + " to", path, code);
    files.remove(temporary);
    return false;
  }
  // Until the folder is flushed the rename itself may be lost.
  const std::string folder = folderOf(path);
  if ((code = files.flushFolder(folder)) != 0) {
    error = failure("cannot flush the folder", folder, code);
    return false;
  }
  return true;
}

bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
  return replaceFileDurably(systemFiles(), path, bytes, error);
}

std::string moveAside(FileLayer& files, const std::string& path, std::string_view suffix, std::string& error) {
  // Never overwrite an earlier file kept aside: each may hold something worth recovering.
  for (int n = 1; n <= 100000; ++n) {
    std::string target = path;
    target += suffix;
    target += std::to_string(n);
    int code = 0;
    if (files.kind(target, code) != FileLayer::Kind::Nothing) {
      // Code 0 means the name is really taken, so the next number is tried: with suffix
      // ".corrupt-" and number 1 in use, "p.json" becomes "p.json.corrupt-2".
      if (code == 0) continue;
      error = failure("cannot inspect", target, code);
      return {};
    }
    if ((code = files.rename(path, target)) != 0) {
      error = failure("cannot rename " + path + " to", target, code);
      return {};
    }
    return target;
  }
  error = "cannot move " + path + " aside: too many files kept aside already";
  return {};
}

std::string moveAside(const std::string& path, std::string_view suffix, std::string& error) {
  return moveAside(systemFiles(), path, suffix, error);
}

}  // namespace engine
