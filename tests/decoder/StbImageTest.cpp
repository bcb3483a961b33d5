// stb_image, the web's decoder, against SDL2_image, game-sim's, on every
// picture of the generated artwork: the web must show what game-sim shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/decoder.h"

namespace platform {
namespace {

std::vector<uint8_t> ArtFile(const std::string& name) {
  std::ifstream in(std::string(SKYFALL_BIN_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels of the file that stb and SDL2_image decode differently; -1 when
// either fails or the sizes differ.
long Differing(const std::string& name, ImageType type) {
  std::vector<uint8_t> file = ArtFile(name);
  DecodedImage stb, sdl;
  if (!DecodeWithStbImage(file, type, stb).ok || !DecodeWithSdlImage(file, type, sdl).ok ||
      stb.width != sdl.width || stb.height != sdl.height) {
    return -1;
  }
  long differing = 0;
  for (size_t i = 0; i < stb.pixels.size(); ++i) {
    differing += (stb.pixels[i] & 0xFFFFFF) != (sdl.pixels[i] & 0xFFFFFF);
  }
  return differing;
}

TEST(StbImage, DecodesEveryPngOfTheArtworkAsSdlImageDoes) {
  const char* pictures[] = {"font.png",      "font_big.png",  "menu_left.png", "menu_right.png",
                            "nuke.png",      "menu.png",      "missile.png",   "asteroid.png",
                            "asteroid2.png", "asteroid3.png", "asteroid4.png", "explosion.png",
                            "satellite.png", "shop.png",      "icon.png"};
  for (const char* name : pictures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Differing(name, ImageType::Png), 0);
  }
}

// Known gap: stb's JPEG upsampling and colour conversion round otherwise
// than libjpeg-turbo's (a few per cent of the pixels, by up to 3 levels), so
// the web decodes JPEG in the browser. Once this fails, stb can take JPEG too.
TEST(StbImage, KnownGapDecodesTheArtworksJpegsOtherwiseThanSdlImage) {
  for (const char* name : {"bg.jpg", "game_over.jpg", "menu.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(Differing(name, ImageType::Jpeg), 0);
  }
}

// stb's bytes come three a pixel, the browser's four: both end up as the
// device keeps them, red highest, the alpha dropped.
TEST(PackedImage, TakesRedGreenAndBlueOfEachPixel) {
  const uint8_t rgb[] = {0x12, 0x34, 0x56, 0xFF, 0x00, 0x80};
  const uint8_t rgba[] = {0x12, 0x34, 0x56, 0x00, 0xFF, 0x00, 0x80, 0xFF};
  for (const auto& [bytes, channels] : {std::pair{rgb, 3}, std::pair{rgba, 4}}) {
    SCOPED_TRACE(channels);
    DecodedImage image = PackedImage(2, 1, bytes, static_cast<size_t>(channels));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x123456, 0xFF0080}));
  }
}

TEST(StbImage, RefusesBytesThatAreNoPicture) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"a PNG signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
      {"a JPEG start alone", {0xFF, 0xD8, 0xFF}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage image;
    Result decoded = DecodeWithStbImage(c.bytes, ImageType::Png, image);
    EXPECT_FALSE(decoded.ok);
    EXPECT_FALSE(decoded.reason.empty());
  }
}

}  // namespace
}  // namespace platform
