// Clock, sleep, the last error and the executable's own path.
#include <algorithm>
#include <cwchar>

#include "DeviceState.h"

using namespace platform::core;

// Its trace row is stamped with the answer it gives.
DWORD GetTickCount() {
  State& device = Device();
  device.now = CurrentBackend().Ticks();
  TraceCall("GetTickCount");
  return device.now;
}

void Sleep(DWORD milliseconds) {
  TraceCall("Sleep", milliseconds);
  CurrentBackend().Sleep(milliseconds);
  Device().now += milliseconds;
}

DWORD GetLastError() {
  TraceCall("GetLastError");
  return Device().lastError;
}

// Said by the backend, on a host after the program's name, as its own lines
// are; one line, without the game's line break.
void OutputDebugStringW(LPCWSTR text) {
  TraceCall("OutputDebugStringW", text);
  if (!text) return;
  std::wstring line(text);
  while (!line.empty() && line.back() == L'\n') line.pop_back();
  CurrentBackend().Report(Narrow(line));
}

// As documented for the call: a name that does not fit is cut to size - 1
// characters and terminated, and the answer is then size itself.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  TraceCall("GetModuleFileNameW", module, size);
  if (!fileName || size == 0) return 0;
  if (module && module != Device().module) {
    fileName[0] = L'\0';
    return 0;
  }
  std::wstring path = platform::ToDevicePath(CurrentBackend().ExecutablePath());
  size_t copied = std::min<size_t>(path.size(), size - 1);
  std::wmemcpy(fileName, path.data(), copied);
  fileName[copied] = L'\0';
  return copied < path.size() ? size : static_cast<DWORD>(copied);
}
