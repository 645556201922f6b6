#pragma once
// A fresh, empty folder under the temporary directory for one test, named after the test
// and the process (so that test programs running side by side never share one), removed
// with everything in it when it goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
public:
  TempFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests are "Suite/Name/0"
    path = std::filesystem::temp_directory_path() / ("wisp-test-" + std::to_string(::getpid()) + "-" + name);
    clear();
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empties the folder, for a test that runs several cases in turn.
  void clear() const {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

}  // namespace testing_support
