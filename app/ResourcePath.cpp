#include "app/ResourcePath.h"

#include <cwchar>

#include "device.h"

namespace {

// The device's path limit is the first size asked for; a host path may be
// far longer, up to this.
const DWORD kModuleNameSize = 260;
const DWORD kLongestModuleName = 1 << 20;

// Filled by the first ResourcePath call of a run; emptied when it ends.
std::wstring executableDirectory;

// The module name read whole: an answer that fills the buffer may have been
// cut, so it is asked again with twice the room.
std::wstring ModuleFileName() {
  for (DWORD size = kModuleNameSize;; size *= 2) {
    // Zeroed and measured by its terminator, so a failed answer still reads
    // as a bounded text.
    std::wstring name(size, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, name.data(), size);
    if (length < size || size >= kLongestModuleName) {
      name.resize(wcsnlen(name.c_str(), size));
      return name;
    }
  }
}

}  // namespace

std::wstring DirectoryOf(const std::wstring& modulePath) {
  // The first character is never taken as the separator: a lone "\x" and a
  // bare "x" both mean the root.
  for (size_t i = modulePath.size(); i > 1; --i) {
    if (modulePath[i - 1] == L'\\') return modulePath.substr(0, i);
  }
  return L"\\";
}

std::wstring ResourcePath(const std::wstring& fileName) {
  if (executableDirectory.empty()) executableDirectory = DirectoryOf(ModuleFileName());
  return executableDirectory + fileName;
}

void ForgetResourceDirectory() { executableDirectory.clear(); }
