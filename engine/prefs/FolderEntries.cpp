#include "engine/prefs/FolderEntries.h"

#include <algorithm>
#include <cstring>

#include <dirent.h>

#include "engine/prefs/PathInfo.h"
#include "engine/prefs/PathText.h"

namespace engine {

namespace {

// Folders inside folders deeper than this are a loop of bind mounts or a mistake; the walk
// stops there rather than running out of stack or handles.
constexpr int kDeepestFolder = 64;

void walk(const std::string& folder, const std::string& relative, int depth, std::vector<std::string>& out) {
  std::vector<std::string> names;
  if (depth > kDeepestFolder || !FolderEntries::list(folder, names)) return;
  for (const std::string& name : names) {
    const std::string path = PathText::join(folder, name);
    const std::string below = relative.empty() ? name : relative + "/" + name;
    const PathInfo here = PathInfo::ofLink(path);
    if (here.isFolder()) walk(path, below, depth + 1, out);
    else if (here.isFile() || (here.link && PathInfo::of(path).isFile())) out.push_back(below);
  }
}

}  // namespace

bool FolderEntries::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

std::vector<std::string> FolderEntries::filesBelow(const std::string& folder) {
  std::vector<std::string> out;
  walk(folder, {}, 0, out);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
