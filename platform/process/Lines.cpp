// What the process layer says the same way on every host: the folder of a
// path, and the lines that start with the program's name. The host's own
// clock, sleep, paths, files and stderr are in posix/ or windows/, the one
// the build chooses.
#include "platform/process.h"

namespace platform::process {

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

namespace {

std::string& ProgramName() {
  static std::string name = [] {
    const std::string path = ExecutablePath();
    return path.substr(path.rfind('/') + 1);
  }();
  return name;
}

}  // namespace

void SetProgramName(const std::string& name) { ProgramName() = name; }

std::string Line(const std::string& message) {
  const std::string& name = ProgramName();
  return (name.empty() ? message : name + ": " + message) + '\n';
}

void Warn(const std::string& message) { WriteLine(Line(message)); }

}  // namespace platform::process
