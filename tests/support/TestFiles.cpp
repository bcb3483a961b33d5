/*
 * Gives tests a place for their files. TempFolder removes its folder when it goes, whereas
 * TestDirectory empties its folder on entry and leaves the results there afterwards.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/core.h"

namespace support {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the real name over the X's in `pattern` itself, so on success the pattern is
  // the path.
  path = mkdtemp(pattern.data()) ? pattern : std::string();
  EXPECT_FALSE(path.empty()) << "no temporary folder";
}

TempFolder::~TempFolder() {
  // With an error code remove_all does not throw a filesystem error out of the destructor.
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Host(const std::string& name) const { return path + "/" + name; }

std::wstring TempFolder::Device(const std::string& name) const {
  return platform::ToDevicePath(Host(name));
}

std::filesystem::path TestDirectory(const std::string& area) {
  // Null outside a running test, so this may be called only from within one.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path own = std::filesystem::current_path() / area /
                                    (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(own);
  std::filesystem::create_directories(own);
  return own;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace support
