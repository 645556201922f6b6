#pragma once
// Paths as text, '/' between parts (POSIX): the few path operations the loaders need,
// without std::filesystem (see PathInfo.h).
#include <string>
#include <string_view>

namespace engine {

class PathText {
public:
  // `folder` + "/" + `name`, with one separator between them; `name` alone when `folder`
  // is empty.
  static std::string join(std::string_view folder, std::string_view name);
  // Without "." parts, doubled separators or a trailing separator, and with each ".."
  // taking away the part before it ("a/./b/../c/" -> "a/c"; "/.." -> "/"; "" and "a/.."
  // -> "."). Leading ".." of a relative path stay.
  static std::string normal(std::string_view path);
  // The path with every link resolved, when it exists; its normal form otherwise.
  static std::string canonical(const std::string& path);
  // The part of the last name from its last dot (".shader"); empty when it has none, or
  // when the dot begins the name (".hidden").
  static std::string_view extension(std::string_view path);
  // The last name without its extension ("fonts/Big.atlas" -> "Big").
  static std::string_view stem(std::string_view path);
  // Absolute, or a ".." part anywhere: it could name something outside the folder it is
  // taken to be relative to.
  static bool leavesFolder(std::string_view path);
  // Makes the folder and any missing folders above it. 0 when the folder exists at the
  // end, otherwise the errno value of the step that failed (ENOTDIR when a file is in the
  // way).
  static int makeFolders(const std::string& path);
};

}  // namespace engine
