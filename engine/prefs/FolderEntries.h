#pragma once
// The names in a folder (POSIX opendir), without "." and "..", sorted so that every machine
// sees them in the same order.
#include <string>
#include <vector>

namespace engine {

class FolderEntries {
public:
  // False, and `names` empty, when the folder cannot be read (missing, not a folder).
  static bool list(const std::string& folder, std::vector<std::string>& names);
  // The files below `folder`, in its sub-folders too, as paths relative to it
  // ("Wisp/Lit.shader"), sorted. Linked folders are not entered; a linked file is listed.
  static std::vector<std::string> filesBelow(const std::string& folder);
};

}  // namespace engine
