// The generator's output as a whole: every file is there and loads, the
// sound is a playable wave, runs repeat to the byte, and failures say why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtFiles.h"
#include "TestFiles.h"

namespace {

using namespace arttest;
namespace fs = std::filesystem;

// A width of 0 leaves the height unchecked as well: for such a file the test asks only that it
// loads.
struct Picture {
  const char* file;
  int width;  // 0: whatever the strip needs
  int height;
};

const Picture kPictures[] = {
    {"font.png", 0, 0},          {"font_big.png", 0, 0},    {"menu_left.png", 120, 28},
    {"menu_right.png", 120, 28}, {"bg.jpg", 240, 320},      {"nuke.png", 26, 24},
    {"menu.png", 30, 30},        {"missile.png", 0, 0},     {"asteroid.png", 0, 0},
    {"asteroid2.png", 0, 0},     {"asteroid3.png", 0, 0},   {"asteroid4.png", 0, 0},
    {"explosion.png", 0, 0},     {"satellite.png", 26, 16}, {"shop.png", 240, 320},
    {"game_over.jpg", 240, 320}, {"menu.jpg", 240, 320},    {"icon.png", 64, 64},
    {"icon-192.png", 192, 192},  {"icon-512.png", 512, 512},
};
const char kSound[] = "explosion.wav";

TEST(Artwork, EveryPictureLoadsAtItsSize) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.file);
    Surface surface;
    ASSERT_TRUE(Load(surface, p.file));
    if (p.width == 0) continue;
    EXPECT_EQ(surface.width, p.width);
    EXPECT_EQ(surface.height, p.height);
  }
}

// Goes from the highest byte down, so the bytes 10 02 (hex) give 0x0210, or 528. The cast keeps
// bytes above 127 from being sign-extended. The caller makes sure that count bytes exist from at
// on, and count may be 4 at most.
uint32_t Little(const std::string& bytes, size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// Reads at fixed offsets, so it holds the file to a 44-byte header with the data chunk straight
// after the format; an extra chunk between them would fail it.
TEST(Artwork, ExplosionSoundIsAShortLoudMonoWave) {
  const std::string wav = support::ReadFile(HostPath(kSound));
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes, the tag and the size field.
  EXPECT_EQ(Little(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(Little(wav, 22, 2), 1u);  // mono
  const uint32_t rate = Little(wav, 24, 4);
  EXPECT_EQ(Little(wav, 28, 4), rate * 2);
  EXPECT_EQ(Little(wav, 34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  const uint32_t bytes = Little(wav, 40, 4);
  ASSERT_EQ(bytes, wav.size() - 44);
  // Two bytes a sample: 26460 bytes at a rate of 22050 would be 0.6 seconds.
  const double seconds = bytes / 2.0 / rate;
  EXPECT_GE(seconds, 0.5);
  EXPECT_LE(seconds, 0.8);
  int peak = 0;
  for (size_t i = 44; i + 1 < wav.size(); i += 2)
    peak = std::max(peak, std::abs(static_cast<int16_t>(Little(wav, i, 2))));
  EXPECT_GT(peak, 20000);
  // It dies away instead of ending in a click.
  EXPECT_LT(std::abs(static_cast<int16_t>(Little(wav, wav.size() - 2, 2))), 200);
}

// Runs the generator with the arguments; answers its exit status and what it
// printed.
int RunGenerator(const std::string& arguments, std::string& output) {
  // The arguments reach the shell unquoted, so a space parts them; the missing-font case passes
  // two that way. Standard error joins the pipe, so that messages sent there are caught too.
  const std::string command =
      std::string(SKYFALL_BIN_DIR) + "/../tools/artgen " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // A run ended by a signal has no exit status and answers -1, like a pipe that never opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Generator : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

  support::TempFolder temp{"artgen"};
  // Must stay declared after temp: members are initialised in that order, and this one reads
  // temp's path.
  const fs::path folder = temp.Path();
};

TEST_F(Generator, DrawsTheSameFilesEveryRun) {
  std::string output;
  ASSERT_EQ(RunGenerator(folder.string(), output), 0) << output;
  std::vector<std::string> files = {kSound};
  for (const Picture& p : kPictures) files.push_back(p.file);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string fresh = support::ReadFile((folder / file).string());
    // Without this, two empty reads would pass as equal files.
    ASSERT_FALSE(fresh.empty());
    // Compared inside EXPECT_TRUE, so a mismatch does not print the binary contents.
    EXPECT_TRUE(fresh == support::ReadFile(HostPath(file)));
  }
}

TEST_F(Generator, FailsWithAReason) {
  // An ordinary file in the place of a parent folder: no folder can be made beneath it.
  std::ofstream(folder / "plain-file") << "x";
  struct Case {
    std::string arguments;
    std::string reason;
  };
  const Case cases[] = {
      {(folder / "out").string() + " /no/such/font.ttf", "cannot load the font /no/such/font.ttf"},
      {(folder / "plain-file" / "out").string(), "cannot make the folder"},
      {"", "usage: artgen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Fresh for each case, because RunGenerator appends; an earlier reason left in it could
    // satisfy the search.
    std::string output;
    EXPECT_NE(RunGenerator(c.arguments, output), 0);
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
  }
}

}  // namespace
