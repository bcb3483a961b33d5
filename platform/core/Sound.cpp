// Sound starts: recorded for tests, played by the backend.
#include "DeviceState.h"

using namespace platform::core;

// Only sound files are supported; a call without SND_FILENAME (a resource or
// an alias) or without a name is recorded but plays nothing.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags) {
  TraceCall("PlaySoundW", sound, module, flags);
  State& device = Device();
  bool file = sound && (flags & SND_FILENAME);
  std::string hostPath = file ? platform::ToHostPath(sound) : std::string();
  device.sounds.push_back({device.now, hostPath, flags});
  if (!file) return FALSE;
  CurrentBackend().PlaySound(hostPath);
  return TRUE;
}

namespace platform {

const std::vector<SoundStart>& Sounds() { return core::Device().sounds; }

}  // namespace platform
