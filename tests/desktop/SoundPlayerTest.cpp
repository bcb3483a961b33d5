// The sound player on SDL's dummy output, which plays in real time without
// hardware: a new sound cuts off the old, and bad files or no audio at all
// leave the game silent.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "SoundPlayer.h"
#include "TestHost.h"

namespace platform::desktop {
namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM file at 22050 Hz of this many milliseconds of a tone.
std::string WriteWav(const std::string& name, int milliseconds) {
  const uint32_t rate = 22050;
  uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
  std::string path = testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  PutLittleEndian(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);         // bytes per frame
  PutLittleEndian(out, 16, 2);
  out << "data";
  PutLittleEndian(out, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) PutLittleEndian(out, (i / 25) % 2 ? 8000 : -8000, 2);
  return path;
}

// Bytes of sound still waiting to be heard on the output the player opened,
// asked of SDL: the one device of the test that is playing. SDL numbers the
// devices it opens from 2 and gives a closed one's number again, and a test
// has one player at a time, so the first few numbers are enough.
uint32_t QueuedBytes() {
  for (SDL_AudioDeviceID device = 2; device < 64; ++device) {
    if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING) {
      return SDL_GetQueuedAudioSize(device);
    }
  }
  return 0;
}

std::string WriteFile(const std::string& name, const std::string& content) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

class SoundPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    support::SetVariable("SDL_AUDIODRIVER", "dummy");
    Result opened = player.Open();
    ASSERT_TRUE(opened.ok) << opened.reason;
  }
  SoundPlayer player;
};

TEST_F(SoundPlayerTest, ANewSoundCutsOffTheOneStillPlaying) {
  player.Play(WriteWav("long.wav", 3000));
  uint32_t longQueued = QueuedBytes();
  ASSERT_GT(longQueued, 0u);
  player.Play(WriteWav("short.wav", 100));
  uint32_t shortQueued = QueuedBytes();
  EXPECT_GT(shortQueued, 0u);
  // Three seconds against a tenth: the long one is gone, not queued before.
  EXPECT_LT(shortQueued, longQueued / 10);
}

TEST_F(SoundPlayerTest, AFileThatDoesNotDecodeChangesNothing) {
  std::string playing = WriteWav("playing.wav", 3000);
  std::string bad[] = {
      testing::TempDir() + "missing.wav",
      WriteFile("empty.wav", ""),
      WriteFile("text.wav", "not a sound at all, just some words"),
      WriteFile("header.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)),
  };
  for (const std::string& path : bad) {
    SCOPED_TRACE(path);
    player.Play(playing);
    player.Play(path);
    player.Play(path);  // the failure is remembered, and stays harmless
    EXPECT_GT(QueuedBytes(), 0u);
  }
}

TEST(SoundPlayer, WithoutAudioTheGameIsSilent) {
  support::SetVariable("SDL_AUDIODRIVER", "no-such-driver");
  SoundPlayer player;
  Result opened = player.Open();
  EXPECT_FALSE(opened.ok);
  EXPECT_NE("", opened.reason) << "SDL's reason is kept";
  player.Play(WriteWav("any.wav", 100));
  EXPECT_EQ(QueuedBytes(), 0u);
}

}  // namespace
}  // namespace platform::desktop
