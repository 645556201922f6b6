/*
 * Builds the game's level sequence in two stages: the list's text becomes plain entries, then each
 * entry's file is read into a level. Within a stage a bad item is reported and skipped, so one run
 * shows as many faults as it can, but a faulty list stops before any level file is opened. Both
 * stages collect into a local vector and move it to the caller only if no problem was added.
 */
#include "level/LevelList.h"

#include <map>
#include <nlohmann/json.hpp>

#include "level/JsonFileReader.h"
#include "level/LevelFile.h"
#include "level/TextFile.h"

using engine::Json;

namespace {

// A level file is named relative to the list's folder and stays inside it.
bool staysInFolder(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // The bound includes file.size() so that a trailing slash is caught: for "a/" the second round
  // starts at 2, takes an empty part and refuses it. "sets/../x.json" fails at its second part.
  while (start <= file.size()) {
    const std::size_t slash = file.find('/', start);
    const std::string part = file.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

bool LevelList::read(std::string_view text, const std::string& fileName, std::vector<LevelListEntry>& out,
                     std::vector<engine::LoadProblem>& problems) {
  JsonFileReader in(fileName, problems);
  const std::size_t before = in.problemCount();
  Json doc;
  if (!in.parse(text, doc)) return false;
  if (!in.object(doc, "", {"levels", "note"}, "the level list")) return false;
  // Notes are for people reading the list: the text is read here and for each entry, then dropped.
  std::string note;
  in.text(doc, "", "note", note, JsonFileReader::kOptional);
  const Json* levels = in.field(doc, "", "levels", JsonFileReader::kRequired, "the list of levels");
  if (levels == nullptr || !in.list(*levels, "/levels", kMostLevels, "levels")) return false;
  if (levels->empty()) {
    in.problem("/levels", "no levels: the list needs at least one level");
    return false;
  }
  std::vector<LevelListEntry> entries;
  // Maps each file name to the index where it first stood. emplace leaves that first index alone,
  // so a file listed at 0, 2 and 5 gives two problems that both point to /levels/0. Names are
  // compared as exact text.
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const std::string where = JsonFileReader::at("/levels", i);
    const Json& e = (*levels)[i];
    LevelListEntry entry;
    if (!in.object(e, where, {"file", "tutorial", "note"}, "a level ({\"file\": ..., \"tutorial\": ...})")) continue;
    in.text(e, where, "note", note, JsonFileReader::kOptional);
    in.boolean(e, where, "tutorial", entry.tutorial);
    if (!in.text(e, where, "file", entry.file, JsonFileReader::kRequired, "the level's file name")) continue;
    const std::string here = JsonFileReader::at(where, "file");
    if (!staysInFolder(entry.file)) {
      in.problem(here, "\"" + JsonFileReader::printable(entry.file) + "\" must name a file inside the levels folder (no '..', no leading '/')");
      continue;
    }
    if (auto [it, fresh] = seen.emplace(entry.file, i); !fresh) {
      in.problem(here, "\"" + JsonFileReader::printable(entry.file) + "\" is already in the list at /levels/" + std::to_string(it->second));
      continue;
    }
    entries.push_back(entry);
  }
  // Only judged when every entry read: otherwise the last entry may not be the last.
  if (in.problemCount() == before && entries.back().tutorial)
    in.problem(JsonFileReader::at("/levels", entries.size() - 1),
               "the last level is a tutorial level: tutorial levels are skipped after the first pass, and the skip would run "
               "past the end of the list; put at least one regular level after the tutorial levels");
  if (in.problemCount() != before) return false;
  out = std::move(entries);
  return true;
}

bool LevelList::load(const std::string& levelsDir, std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems) {
  // The caller's vector may already hold problems from elsewhere, so success is judged by growth
  // from this size, not by emptiness.
  const std::size_t before = problems.size();
  const std::string listFile = levelsDir + "/" + kFileName;
  std::string text;
  std::string why;
  if (!TextFile::read(listFile, LevelFile::kLargestFile, text, why)) {
    problems.push_back({listFile, "", why});
    return false;
  }
  std::vector<LevelListEntry> entries;
  if (!read(text, listFile, entries, problems)) return false;
  std::vector<LevelEntry> levels;
  std::map<std::string, std::string> names;  // level name -> its file
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string path = levelsDir + "/" + entries[i].file;
    if (!TextFile::read(path, LevelFile::kLargestFile, text, why)) {
      // An unreadable level file is blamed on the list entry that names it, such as
      // /levels/2/file, while faults inside a level file are reported under that file's own path.
      problems.push_back({listFile, JsonFileReader::at(JsonFileReader::at("/levels", i), "file"), "cannot read " + path + ": " + why});
      continue;
    }
    LevelEntry entry;
    entry.tutorial = entries[i].tutorial;
    if (!LevelFile::readUnplaced(text, path, entry.plan, problems)) continue;
    // Only levels that read without fault reach this, so the name of a broken file is not
    // compared. The map keeps its own copy of the name, which lets the entry be moved away below.
    if (auto [it, fresh] = names.emplace(entry.plan.name, path); !fresh) {
      problems.push_back({path, "/name", "the name \"" + JsonFileReader::printable(entry.plan.name) + "\" is already the name of " +
                                             it->second + "; every level needs a name of its own"});
      continue;
    }
    levels.push_back(std::move(entry));
  }
  // One bad level holds back the whole list, and `out` keeps what it had before.
  if (problems.size() != before) return false;
  out = std::move(levels);
  return true;
}
