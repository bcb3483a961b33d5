#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/core.h"

namespace support {

// A new folder for us alone, as mkdtemp makes one, on any host: making a
// folder is atomic, and a name someone has taken already is tried again.
// Its path has forward slashes on Windows too, as the process layer's.
TempFolder::TempFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::random_device random;
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  for (int attempt = 0; attempt < 100 && path.empty() && !error; ++attempt) {
    const fs::path candidate = temp / (prefix + "-" + std::to_string(random()));
    if (!fs::create_directory(candidate, error)) continue;
    fs::permissions(candidate, fs::perms::owner_all, error);
    path = candidate.generic_string();
  }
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
