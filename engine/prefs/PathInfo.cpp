/*
 * Turns one stat or lstat call into a PathInfo; both lookups share fromStat, which sorts the file
 * mode into a kind.
 */
#include "engine/prefs/PathInfo.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>

namespace engine {

namespace {

PathInfo fromStat(int result, const struct stat& s) {
  PathInfo info;
  if (result != 0) {
    // errno must be read before any other system call can change it. The kind stays Missing for
    // every cause, a refused permission included.
    info.error = errno;
    return info;
  }
  if (S_ISREG(s.st_mode)) {
    info.kind = PathInfo::Kind::File;
    info.size = static_cast<std::uintmax_t>(s.st_size);
  } else if (S_ISDIR(s.st_mode)) {
    info.kind = PathInfo::Kind::Folder;
  } else {
    info.kind = PathInfo::Kind::Other;
    // Only lstat reports a link, so this stays false for of().
    info.link = S_ISLNK(s.st_mode);
  }
  return info;
}

}  // namespace

PathInfo PathInfo::of(const std::string& path) {
  struct stat s {};
  const int result = ::stat(path.c_str(), &s);
  return fromStat(result, s);
}

PathInfo PathInfo::ofLink(const std::string& path) {
  struct stat s {};
  const int result = ::lstat(path.c_str(), &s);
  return fromStat(result, s);
}

std::string PathInfo::why() const { return std::generic_category().message(error); }

}  // namespace engine
