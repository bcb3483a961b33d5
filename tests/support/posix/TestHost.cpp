/*
 * Changes the environment through POSIX calls and supplies makers for odd files, which run only
 * when a test calls them.
 */
#include "TestHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace support {

void SetVariable(const std::string& name, const std::string& value) {
  // The 1 overwrites a value already set; 0 would keep the old one.
  setenv(name.c_str(), value.c_str(), 1);
}

void RemoveVariable(const std::string& name) { unsetenv(name.c_str()); }

std::vector<OddFile> NotRegularFiles() {
  // Neither call replaces an existing file, so make returns false when the path is taken.
  return {
      {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
      {"device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }},
  };
}

const char kFolderOpenedToWrite[] = "Is a directory";

const char kFullDevice[] = "/dev/full";

}  // namespace support
