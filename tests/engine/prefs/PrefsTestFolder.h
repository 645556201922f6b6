#pragma once
// A fresh folder under the test's temporary directory, removed with everything in it at the
// end of the test, and small helpers for the files in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace prefs_test {

class TestFolder {
public:
  TestFolder() {
    std::string pattern = ::testing::TempDir() + "wisp-prefs-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot create a folder from " << pattern;
  }
  ~TestFolder() {
    std::error_code ignored;
    // A test may have taken permissions away; give them back so that removal works.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
  std::string path_;
};

// A test of the file store: its own folder, the preferences file's place in it and the
// place of the backup the store keeps beside it.
class PreferencesFileTest : public ::testing::Test {
protected:
  TestFolder folder;
  const std::string path = folder.file("preferences.json");
  const std::string backup = path + ".bak";
};

inline bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The file's bytes; empty when it cannot be read.
inline std::string readText(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

inline void writeText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

}  // namespace prefs_test
