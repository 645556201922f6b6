#pragma once
// What a path names, from one question to the operating system (POSIX stat). The loaders
// ask this rather than std::filesystem, whose library is a large part of the browser's
// program for the few questions they have; in the browser each call is answered from the
// page's copy of the data.
#include <cstdint>
#include <string>

namespace engine {

struct PathInfo {
  enum class Kind { Missing, File, Folder, Other };

  Kind kind = Kind::Missing;
  std::uintmax_t size = 0;  // a file's size in bytes
  bool link = false;        // from ofLink: the path itself is a symbolic link
  int error = 0;            // the errno value when the question failed (Missing)

  // Follows links: a link to a file is a File.
  static PathInfo of(const std::string& path);
  // Does not follow a link: a link is Other, with `link` set.
  static PathInfo ofLink(const std::string& path);

  bool exists() const { return kind != Kind::Missing; }
  bool isFile() const { return kind == Kind::File; }
  bool isFolder() const { return kind == Kind::Folder; }
  // The operating system's words for `error` ("No such file or directory").
  std::string why() const;
};

}  // namespace engine
