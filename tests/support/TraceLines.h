#pragma once
// A trace file as the headless game writes it, one JSON object a line, read back line by line.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<nlohmann::json> readTrace(const std::string& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace testing_support
