// A log.txt that another program holds open without sharing it (an editor,
// a virus scanner): Windows refuses every other open of it until it lets go.
#include "../LogFailures.h"

#include <windows.h>

namespace {

HANDLE held = INVALID_HANDLE_VALUE;

}  // namespace

std::vector<LogFailure> HostLogFailures() {
  return {
      {"a file another program holds",
       [] {
         held = CreateFileW(L"log.txt", GENERIC_READ, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
       },
       "Permission denied", [] { CloseHandle(held); }},
  };
}
