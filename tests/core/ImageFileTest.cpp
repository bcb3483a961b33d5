// SHLoadImageFile: a file that is no whole PNG or JPEG of an allowed size is
// refused before it is decoded, the reason said once, and nothing is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "TestHost.h"

namespace {

using support::WriteBytes;
using support::WritePalettePng;

// Writes good, damaged and oversized pictures into the test's folder and loads them by device path
// through SHLoadImageFile. The bad ones start from one valid PNG and one valid JPEG, changed in a
// single respect, or are written whole by a maker for each case. A refusal must return null and
// add exactly one report that names the file and the reason; pictures exactly at the limits must
// load with their true size and add none.
class ImageFile : public support::ImageTest {
 protected:
  HBITMAP Load(const std::string& name) { return SHLoadImageFile(folder.Device(name).c_str()); }
};

// The header's own size, patched, with its checksum put right, so that only
// the size can be the reason to refuse it.
std::string PngClaiming(std::string png, uint32_t width, uint32_t height) {
  // PNG numbers are big-endian, highest byte first: 100000 is 0x000186A0 and is stored as 00 01 86
  // A0.
  auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
  };
  put(16, width);
  put(20, height);
  // The IHDR checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12. It
  // must come after both sizes are patched, or it would cover the old ones.
  put(29, support::PngChecksum(png.substr(12, 17)));
  return png;
}

std::string JpegClaimingWidth(std::string jpeg, uint16_t width) {
  // FF C0 starts a baseline frame header: marker, two length bytes, one precision byte, two for
  // the height, then the width at offset 7. JPEG keeps no checksum over it, so 9000 is just 0x23
  // 0x28.
  size_t frame = jpeg.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width);
  return jpeg;
}

TEST_F(ImageFile, RefusesBadFilesSayingWhyOnce) {
  const support::Rgb noise = support::Noise(32 * 32);
  support::WritePng(folder.Host("good.png"), 32, 32, noise);
  support::WriteJpeg(folder.Host("good.jpg"), 32, 32, noise);
  const std::string png = support::ReadFile(folder.Host("good.png"));
  const std::string jpeg = support::ReadFile(folder.Host("good.jpg"));
  ASSERT_EQ(PngClaiming(png, 32, 32), png) << "PngChecksum is not the PNG checksum";

  std::string corrupt = png;
  // These bytes lie past the 33 of signature and IHDR. Size and ending stay intact, so only
  // decoding can find the damage.
  for (size_t i = 60; i < 90; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);

  auto bytes = [](std::string content) {
    return [content](const std::string& path) { WriteBytes(path, content); };
  };
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  // Each reason is the start of the expected text, as the decoder's own words may follow. Cutting
  // 12 bytes removes just the empty IEND chunk. The huge file is a whole PNG with 8388608 zero
  // bytes behind it, so it exceeds the limit by the PNG's own length. 2048 x 1537 keeps both sides
  // under 4096 and fails on its pixel count alone.
  std::vector<Case> cases = {
      {"missing.png", [](const std::string&) {}, "missing"},
      {"empty.png", bytes(""), "empty"},
      {"half.png", bytes(png.substr(0, png.size() / 2)), "truncated"},
      {"no-end.png", bytes(png.substr(0, png.size() - 12)), "truncated"},
      {"half.jpg", bytes(jpeg.substr(0, jpeg.size() / 2)), "truncated"},
      {"corrupt.png", bytes(corrupt), "cannot decode: "},
      {"text.png", bytes("just some words\n"), "not a PNG or JPEG file"},
      {"huge.png", bytes(png + std::string(8 * 1024 * 1024, '\0')), "larger than 8388608 bytes"},
      {"lying.png", bytes(PngClaiming(png, 100000, 100000)), "100000 x 100000 pixels is too large"},
      {"lying.jpg", bytes(JpegClaimingWidth(jpeg, 9000)), "9000 x 32 pixels is too large"},
      {"too-wide.png", [](const std::string& path) { WritePalettePng(path, 4097, 1); },
       "4097 x 1 pixels is too large"},
      {"too-tall.png", [](const std::string& path) { WritePalettePng(path, 1, 4097); },
       "1 x 4097 pixels is too large"},
      {"too-many.png", [](const std::string& path) { WritePalettePng(path, 2048, 1537); },
       "2048 x 1537 pixels is too large"},
      // Not files at all: refused at once, never waited on (the host's own
      // kinds follow).
      {"folder.png",
       [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); },
       "not a regular file"},
  };
  for (const support::OddFile& odd : support::NotRegularFiles()) {
    cases.push_back({odd.name, [odd](const std::string& path) { ASSERT_TRUE(odd.make(path)); },
                     "not a regular file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(folder.Host(c.name));
    // Reports pile up over the cases, so the count is taken just before the load.
    size_t reports = device->Reports().size();
    EXPECT_EQ(Load(c.name), nullptr);
    ASSERT_EQ(device->Reports().size(), reports + 1);
    const std::string said = device->Reports().back();
    EXPECT_EQ(said.rfind(std::string("cannot load ") + c.name + ": " + c.reason, 0), 0u) << said;
  }
  EXPECT_EQ(SHLoadImageFile(nullptr), nullptr);
  EXPECT_EQ(Load(""), nullptr);  // a folder
}

TEST_F(ImageFile, AcceptsTheLargestSideAndSize) {
  // One step below the refused sizes: 4096 against 4097 on a side, and 2048 * 1536 = 3145728
  // pixels against 3147776.
  const struct {
    const char* name;
    int width;
    int height;
  } cases[] = {{"wide.png", 4096, 1}, {"tall.png", 1, 4096}, {"largest.png", 2048, 1536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePalettePng(folder.Host(c.name), c.width, c.height);
    HBITMAP bitmap = Load(c.name);
    ASSERT_NE(bitmap, nullptr);
    BITMAP record{};
    // GetObjectW returns the bytes it filled in, so this proves the whole record was written
    // before its fields are read.
    ASSERT_EQ(GetObjectW(bitmap, sizeof record, &record), static_cast<int>(sizeof record));
    EXPECT_EQ(record.bmWidth, c.width);
    EXPECT_EQ(record.bmHeight, c.height);
    DeleteObject(bitmap);
  }
  EXPECT_TRUE(device->Reports().empty());
}

}  // namespace
