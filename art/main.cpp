// artgen: draws every picture, font strip and sound the game reads into one
// folder. Usage: artgen <output folder> [TrueType font file]; the font is the
// one the build was configured with unless another is given.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "art/Makers.h"

namespace {

enum class Format { Png, Jpeg, PngWithAlpha };

// One output file: its name inside the folder, how it is saved and the function that draws it. The
// function is always handed the font path, so makers that take no font are wrapped to ignore it.
struct Picture {
  const char* file;
  Format format;
  std::function<Image(const std::string& fontFile)> make;
};

// Draws and saves the pictures in table order, then the sound. The first failure throws out of
// here, and files already written stay in the folder.
void Generate(const std::filesystem::path& folder, const std::string& fontFile) {
  std::error_code error;
  // A folder that already exists is no error, so a second run can write into the same place.
  std::filesystem::create_directories(folder, error);
  if (error)
    throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
  // The closures from these three wrappers hold their function, kind or size by value, because
  // they are called long after the wrapper has returned.
  const auto plain = [](Image (*make)()) { return [make](const std::string&) { return make(); }; };
  // The kind passed in the table must match the index of the strip whose file name stands beside
  // it, or one kind is saved under another's name.
  const auto asteroid = [](int kind) {
    return [kind](const std::string&) { return MakeAsteroidStrip(kind); };
  };
  const auto icon = [](int size) { return [size](const std::string&) { return MakeIcon(size); }; };
  const Picture pictures[] = {
      {"font.png", Format::Png, MakeFont},
      {"font_big.png", Format::Png, MakeBigFont},
      {"menu_left.png", Format::Png, plain(MakeMenuLeft)},
      {"menu_right.png", Format::Png, plain(MakeMenuRight)},
      {"bg.jpg", Format::Jpeg, plain(MakeBackground)},
      {"nuke.png", Format::Png, plain(MakeNukeButton)},
      {"menu.png", Format::Png, plain(MakeMenuButton)},
      {artwork::kMissileStrip.file, Format::Png, plain(MakeMissileStrip)},
      {artwork::kAsteroidStrips[0].file, Format::Png, asteroid(0)},
      {artwork::kAsteroidStrips[1].file, Format::Png, asteroid(1)},
      {artwork::kAsteroidStrips[2].file, Format::Png, asteroid(2)},
      {artwork::kAsteroidStrips[3].file, Format::Png, asteroid(3)},
      {artwork::kExplosionStrip.file, Format::Png, plain(MakeExplosionStrip)},
      {"satellite.png", Format::Png, plain(MakeSatellite)},
      {"shop.png", Format::Png, MakeShop},
      {"game_over.jpg", Format::Jpeg, plain(MakeGameOver)},
      {"menu.jpg", Format::Jpeg, MakeMainMenu},
      {"icon.png", Format::PngWithAlpha, icon(64)},
      // What a phone asks of an installable page.
      {"icon-192.png", Format::PngWithAlpha, icon(192)},
      {"icon-512.png", Format::PngWithAlpha, icon(512)},
  };
  for (const Picture& picture : pictures) {
    const Image image = picture.make(fontFile);
    const std::string path = (folder / picture.file).string();
    if (picture.format == Format::Jpeg)
      image.SaveJpeg(path);
    else
      image.SavePng(path, picture.format == Format::PngWithAlpha);
  }
  SaveWav(MakeExplosionSound(), kSoundRate, (folder / "explosion.wav").string());
}

}  // namespace

// Exit status 2 means a wrong number of arguments, 1 a failure while generating, with its reason
// on stderr, and 0 success.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: artgen <output folder> [TrueType font file]\n");
    return 2;
  }
  try {
    Generate(argv[1], argc == 3 ? argv[2] : SKYFALL_ART_FONT);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
