#pragma once
#include <string>

namespace engine {

// One thing wrong with a data file: the file, the place in it (a JSON pointer such as
// /objects/2/components/0/speed, or "line 12, column 4" for a file that does not parse)
// and what is wrong.
struct LoadProblem {
  std::string file;
  std::string where;
  std::string what;

  std::string text() const { return file + (where.empty() ? "" : " at " + where) + ": " + what; }
};

}  // namespace engine
