/*
 * Reduces a run to counts and hashes, so that two runs can be compared without keeping pictures or
 * sound names. The sound hash carries on from one checkpoint to the next, while the picture is
 * hashed afresh at each one.
 */
#include "Observer.h"

#include "platform/core.h"
#include "platform/process.h"

namespace platform::replay {

namespace {

constexpr uint64_t kFnvStart = 14695981039346656037ull;

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
  auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

uint64_t MixNumber(uint64_t hash, uint32_t value) {
  // Low byte first whatever the host's byte order, so hashes agree between machines.
  unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                            static_cast<unsigned char>(value >> 16),
                            static_cast<unsigned char>(value >> 24)};
  return Mix(hash, bytes, sizeof bytes);
}

}  // namespace

Observer::Observer(uint32_t start, const std::string& executablePath)
    : last(start), since(start), soundHash(kFnvStart),
      folder(process::FolderOf(executablePath)) {}

void Observer::SoundStarted(const std::string& hostPath) {
  bool inFolder = !folder.empty() && hostPath.compare(0, folder.size(), folder) == 0;
  std::string name = inFolder ? hostPath.substr(folder.size()) : hostPath;
  soundHash = MixNumber(soundHash, last);
  // The terminating zero is hashed too, marking where the name ends before the next sound's tick
  // follows.
  soundHash = Mix(soundHash, name.c_str(), name.size() + 1);
  ++sounds;
}

Checkpoint Observer::Take() {
  since = last;
  uint64_t frameHash = kFnvStart;
  for (uint16_t pixel : DisplayMemory()) frameHash = MixNumber(frameHash, pixel);
  return {frames, last, frameHash, sounds, soundHash};
}

}  // namespace platform::replay
