// WAV files played on the default audio output, one at a time: a new sound
// cuts off the one still playing. Without an audio device, or with a file
// that does not decode, the game just stays silent.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL_audio.h>

#include "platform/result.h"

namespace platform::desktop {

class SoundPlayer {
 public:
  SoundPlayer() = default;
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens the default output; a failure, with SDL's reason, leaves the
  // player silent.
  Result Open();
  // Starts the file without waiting for it.
  void Play(const std::string& hostPath);

 private:
  // The file in the output's format; empty when it cannot be decoded.
  const std::vector<uint8_t>& Decoded(const std::string& hostPath);
  std::vector<uint8_t> Decode(const std::string& hostPath) const;

  bool audioStarted = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec format{};
  // Decoded once per file: the game plays the same explosion again and again.
  std::map<std::string, std::vector<uint8_t>> decoded;
};

}  // namespace platform::desktop
