// Sound starts: the latest kept for tests and game-sim, played by the backend.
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
  if (device.sounds.size() > platform::kSoundsKept) device.sounds.pop_front();
  ++device.soundCount;
  if (!file) return FALSE;
  CurrentBackend().PlaySound(hostPath);
  return TRUE;
}

namespace platform {

const std::deque<SoundStart>& Sounds() { return core::Device().sounds; }

uint64_t SoundCount() { return core::Device().soundCount; }

}  // namespace platform
