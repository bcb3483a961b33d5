// PlaySoundW: every call counted and the latest kept, sound files handed to
// the backend.
#include <gtest/gtest.h>

#include <memory>

#include "Calls.h"
#include "DeviceTest.h"

namespace {

// Keeps each path the core hands over instead of playing it, so a test can compare the whole list,
// order and repeats included.
class ListeningSimulator : public platform::sim::Simulator {
 public:
  void PlaySound(const std::string& hostPath) override { played.push_back(hostPath); }
  std::vector<std::string> played;
};

}  // namespace

// One call succeeds and two fail: the backend hears the first alone, while the sound list and the
// trace hold all three.
TEST(SoundTest, FilesPlayAndEveryCallIsRecorded) {
  auto owned = std::make_unique<ListeningSimulator>();
  // Taken before the move, since owned is null afterwards.
  ListeningSimulator& device = *owned;
  platform::InstallBackend(std::move(owned));
  platform::SetTracing(true);

  const uint32_t start = GetTickCount();
  EXPECT_TRUE(PlaySoundW(L"\\game\\explosion.wav", nullptr, SND_FILENAME | SND_ASYNC));
  Sleep(150);
  EXPECT_FALSE(PlaySoundW(L"explosion", nullptr, SND_ASYNC)) << "no resources or aliases";
  EXPECT_FALSE(PlaySoundW(nullptr, nullptr, SND_FILENAME));

  EXPECT_EQ(std::vector<std::string>{"/game/explosion.wav"}, device.played);
  const auto& sounds = platform::Sounds();
  ASSERT_EQ(3u, sounds.size());
  EXPECT_EQ(start, sounds[0].tick);
  EXPECT_EQ("/game/explosion.wav", sounds[0].hostPath);
  // SND_FILENAME is 0x20000 and SND_ASYNC is 1; together they make 0x20001, which the trace below
  // prints as 131073.
  EXPECT_EQ(0x20001u, sounds[0].flags);
  EXPECT_EQ(start + 150, sounds[1].tick);
  EXPECT_EQ("", sounds[1].hostPath);
  support::ExpectCallsIgnoringOthers(0, {{"PlaySoundW", "\\game\\explosion.wav 0 131073"},
                                         {"PlaySoundW", "explosion 0 1"},
                                         {"PlaySoundW", "0 0 131072"}});
  platform::InstallBackend(nullptr);
}

// A game left running plays sounds for days: the core keeps the latest and
// counts the rest.
TEST(SoundTest, OnlyTheLatestStartsAreKept) {
  platform::InstallBackend(std::make_unique<platform::sim::Simulator>());
  const size_t played = platform::kSoundsKept + 44;
  for (size_t i = 0; i < played; ++i) {
    PlaySoundW(L"\\game\\tick.wav", nullptr, SND_FILENAME | SND_ASYNC);
    // Gives each start a tick of its own, so kSoundsKept neighbouring entries span kSoundsKept - 1
    // ticks; a gap or a repeat among them would change the span.
    Sleep(1);
  }
  EXPECT_EQ(platform::SoundCount(), played);
  ASSERT_EQ(platform::Sounds().size(), platform::kSoundsKept);
  EXPECT_EQ(platform::Sounds().back().tick - platform::Sounds().front().tick,
            platform::kSoundsKept - 1);
  platform::InstallBackend(nullptr);
}
