/*
 * Plays sounds by queueing whole converted files on an SDL audio device. Open settles the device
 * and the format it really has; Play then replaces the queue with the file's samples, decoded on
 * first use and kept. Decoding converts to that format, so Play returns early when no device is
 * open.
 */
#include "SoundPlayer.h"

#include <SDL.h>

#include "Host.h"

namespace platform::desktop {

SoundPlayer::~SoundPlayer() {
  if (device != 0) SDL_CloseAudioDevice(device);
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result SoundPlayer::Open() {
  QuietenSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Result::Failure(SDL_GetError());
  audioStarted = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  // No callback: sounds are queued, which is all a one-sound player needs.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device == 0) {
    // Left running, the audio driver's thread that looks for a sound card
    // being plugged in wakes the game ten times a second, for nothing: the
    // game never opens one later.
    Result failed = Result::Failure(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared so that the destructor does not quit the subsystem a second time.
    audioStarted = false;
    return failed;
  }
  // SDL opens a device paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device, 0);
  return {};
}

void SoundPlayer::Play(const std::string& hostPath) {
  if (device == 0) return;
  const std::vector<uint8_t>& sound = Decoded(hostPath);
  if (sound.empty()) return;
  SDL_ClearQueuedAudio(device);
  SDL_QueueAudio(device, sound.data(), static_cast<Uint32>(sound.size()));
}

const std::vector<uint8_t>& SoundPlayer::Decoded(const std::string& hostPath) {
  auto found = decoded.find(hostPath);
  // A failed decode is kept too, as an empty vector, so a bad file is not read again.
  if (found == decoded.end()) found = decoded.emplace(hostPath, Decode(hostPath)).first;
  return found->second;
}

std::vector<uint8_t> SoundPlayer::Decode(const std::string& hostPath) const {
  SDL_AudioSpec source{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(hostPath.c_str(), &source, &samples, &length)) return {};
  SDL_AudioCVT conversion{};
  std::vector<uint8_t> result;
  if (SDL_BuildAudioCVT(&conversion, source.format, source.channels, source.freq, format.format,
                        format.channels, format.freq) >= 0) {
    result.assign(samples, samples + length);
    // SDL converts in place, so the buffer needs room for len_mult times the source; len_cvt then
    // gives the real length. From 22050 Hz mono to 44100 Hz stereo in one sample type, 1000 bytes
    // end as about 4000.
    result.resize(static_cast<size_t>(length) * static_cast<size_t>(conversion.len_mult));
    conversion.buf = result.data();
    conversion.len = static_cast<int>(length);
    if (conversion.needed && SDL_ConvertAudio(&conversion) != 0) {
      result.clear();
    } else {
      result.resize(conversion.needed ? static_cast<size_t>(conversion.len_cvt) : length);
    }
  }
  SDL_FreeWAV(samples);
  return result;
}

}  // namespace platform::desktop
