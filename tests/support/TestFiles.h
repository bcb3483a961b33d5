// Files for tests: folders of their own and whole-file reads.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// A fresh folder under the system's temporary folder, its name starting with
// the prefix, removed with all it holds when this goes. Its path is empty
// (and the test fails) when none could be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "skyfall-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path; }
  std::string Host(const std::string& name) const;
  // What the game is given: the same file as a device path.
  std::wstring Device(const std::string& name) const;

 private:
  std::string path;
};

// The running test's own directory, area/<suite>.<test> below the working
// directory, emptied; tests that run side by side keep their files apart.
std::filesystem::path TestDirectory(const std::string& area);

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace support
