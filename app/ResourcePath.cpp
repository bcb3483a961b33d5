#include "app/ResourcePath.h"

#include <cwchar>

#include "device.h"

namespace {

const DWORD kModuleNameSize = 260;

// Filled by the first ResourcePath call; never empty afterwards.
std::wstring executableDirectory;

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
  if (executableDirectory.empty()) {
    // Zeroed and measured by its terminator, so a failed or truncated answer
    // still reads as a bounded text.
    WCHAR moduleName[kModuleNameSize] = {};
    GetModuleFileNameW(nullptr, moduleName, kModuleNameSize);
    executableDirectory = DirectoryOf(std::wstring(moduleName, wcsnlen(moduleName, kModuleNameSize)));
  }
  return executableDirectory + fileName;
}
