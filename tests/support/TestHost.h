// What the tests need of their host that has no portable form, done the
// host's own way: the environment (setenv on Linux, _putenv_s on Windows),
// files that are no regular file, a full device, and the words of the
// host's C library.
#pragma once

#include <string>
#include <vector>

namespace support {

void SetVariable(const std::string& name, const std::string& value);
void RemoveVariable(const std::string& name);

// A kind of file that is no regular file and would hold a read that waited
// on it, made at a path by `make`: on Linux a FIFO nobody writes to and a
// link to a device. Windows makes neither in a folder; a folder, which
// every host has, the tests make themselves.
struct OddFile {
  const char* name;
  bool (*make)(const std::string& path);
};
std::vector<OddFile> NotRegularFiles();

// The C library's words for a folder opened as a file to write: EISDIR's
// on Linux, EACCES's on Windows.
extern const char kFolderOpenedToWrite[];
// A device that is always full, as a disk with no room left is: Linux's
// /dev/full; empty on Windows, which has none.
extern const char kFullDevice[];

}  // namespace support
