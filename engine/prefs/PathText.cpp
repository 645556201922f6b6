/*
 * Joins, splits and tidies paths separated by '/'. Most of it works on the text alone; canonical
 * and makeFolders also ask the operating system.
 */
#include "engine/prefs/PathText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "engine/prefs/PathInfo.h"

namespace engine {

namespace {

// Visits the non-empty parts, so "/a//b/" gives "a" and "b". The parts are views into path and
// must not outlive its text.
template <class Visit>
void eachPart(std::string_view path, Visit visit) {
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    if (end > at) visit(path.substr(at, end - at));
    at = end + 1;
  }
}

std::string_view lastName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PathText::join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/' && !name.empty()) out += '/';
  out += name;
  return out;
}

std::string PathText::normal(std::string_view path) {
  const bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  eachPart(path, [&](std::string_view part) {
    if (part == ".") return;
    if (part == "..") {
      // A ".." cancels the name before it. With none left it is kept in a relative path and
      // dropped at the root: "a/../../b" gives "../b", "/../b" gives "/b".
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
      return;
    }
    parts.push_back(part);
  });
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out.empty() ? "." : out;
}

std::string PathText::canonical(const std::string& path) {
  // realpath allocates the result with malloc, hence free as the deleter. It fails for a path that
  // does not exist, which then gets only the textual cleanup.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : normal(path);
}

std::string_view PathText::extension(std::string_view path) {
  const std::string_view name = lastName(path);
  const std::size_t dot = name.rfind('.');
  // A leading dot does not start an extension: ".profile" has none, while "a.tar.gz" gives ".gz".
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
  return name.substr(dot);
}

std::string_view PathText::stem(std::string_view path) {
  const std::string_view name = lastName(path);
  return name.substr(0, name.size() - extension(name).size());
}

// Strict on purpose of the text: any ".." part counts, even in "a/../b", which would end up inside
// the folder.
bool PathText::leavesFolder(std::string_view path) {
  if (!path.empty() && path.front() == '/') return true;
  bool up = false;
  eachPart(path, [&](std::string_view part) { up = up || part == ".."; });
  return up;
}

int PathText::makeFolders(const std::string& path) {
  if (path.empty()) return ENOENT;
  // Every folder from the top down; one that is there already is fine.
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string folder = path.substr(0, at);
    if (::mkdir(folder.c_str(), 0777) != 0) {
      // Saved first because the PathInfo lookup can overwrite errno. An existing folder is
      // accepted whatever error mkdir gave.
      const int error = errno;
      if (error != EEXIST && !PathInfo::of(folder).isFolder()) return error;
    }
    if (at == std::string::npos) break;
  }
  // EEXIST also comes back when a plain file has the name, so the final path is checked and gives
  // ENOTDIR in that case.
  const PathInfo info = PathInfo::of(path);
  if (info.isFolder()) return 0;
  return info.exists() ? ENOTDIR : (info.error != 0 ? info.error : ENOENT);
}

}  // namespace engine
