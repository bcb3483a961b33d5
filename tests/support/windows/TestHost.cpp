#include "TestHost.h"

#include <cstdlib>

namespace support {

// _putenv_s sets the C runtime's copy and the system's, which SDL reads.
void SetVariable(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

// An empty value removes the variable.
void RemoveVariable(const std::string& name) { _putenv_s(name.c_str(), ""); }

std::vector<OddFile> NotRegularFiles() { return {}; }

const char kFolderOpenedToWrite[] = "Permission denied";

const char kFullDevice[] = "";

}  // namespace support
