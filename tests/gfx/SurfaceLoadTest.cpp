/*
 * Checks loading image files into a Surface: the size, the 16-bit pixels, the key and the buffer
 * count after both successful and refused loads. Images are written under a host path and loaded
 * through the matching device path. The fixture's tests look at the resulting surface and at the
 * device's reports, while the last test installs the simulator itself and compares the exact
 * sequence of platform calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Calls.h"
#include "DeviceTest.h"
#include "ImageFiles.h"
#include "gfx/Surface.h"
#include "platform/core.h"

namespace {

using namespace support;

class SurfaceLoad : public ImageTest {
 protected:
  bool Load(Surface& surface, const std::string& name) {
    return surface.Load(folder.Device(name).c_str());
  }
};

TEST_F(SurfaceLoad, TurnsTheSectionUprightAndDropsTheLowBits) {
  // Rows are given top first, so an upside-down result would begin with blue. 0x0F070F keeps one
  // bit per channel, 15 >> 3, 7 >> 2 and 15 >> 3, which packs to 0x0821; in the last pixel blue is
  // 7, and 7 >> 3 is 0, hence 0x0820.
  WritePng(folder.Host("colours.png"), 3, 2,
           {0xFF0000, 0x00FF00, 0x0F070F, 0x0000FF, 0xFFFFFF, 0x0F0707});
  Surface surface;
  ASSERT_TRUE(Load(surface, "colours.png"));
  EXPECT_EQ(surface.width, 3);
  EXPECT_EQ(surface.height, 2);
  EXPECT_EQ(surface.pixelCount, 6);
  EXPECT_EQ(*surface.refCount, 1u);
  const uint16_t expected[] = {0xF800, 0x07E0, 0x0821, 0x001F, 0xFFFF, 0x0820};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.pixels[i], expected[i]) << "pixel " << i;
}

TEST_F(SurfaceLoad, ReadsPaletteImagesAndJpegs) {
  WritePalettePng(folder.Host("palette.png"), 5, 3);
  Surface palette;
  ASSERT_TRUE(Load(palette, "palette.png"));
  EXPECT_EQ(palette.width, 5);
  EXPECT_EQ(palette.height, 3);
  for (int i = 0; i < palette.pixelCount; ++i) {
    // 0x102030 gives channels 2, 8 and 6, packed as 0x1106.
    ASSERT_EQ(palette.pixels[i], Packed(kPaletteColor)) << "pixel " << i;
  }

  // JPEG is lossy: each channel may be a step off.
  WriteJpeg(folder.Host("flat.jpg"), 16, 8, Rgb(16 * 8, 0x4080C0));
  Surface jpeg;
  ASSERT_TRUE(Load(jpeg, "flat.jpg"));
  EXPECT_EQ(jpeg.width, 16);
  EXPECT_EQ(jpeg.height, 8);
  for (int i = 0; i < jpeg.pixelCount; ++i) {
    // Unpacked into 5, 6 and 5 bits; the flat colour should come out near 8, 32 and 24.
    uint16_t p = jpeg.pixels[i];
    ASSERT_LE(std::abs((p >> 11) - (0x40 >> 3)), 1) << "pixel " << i;
    ASSERT_LE(std::abs(((p >> 5) & 0x3F) - (0x80 >> 2)), 1) << "pixel " << i;
    ASSERT_LE(std::abs((p & 0x1F) - (0xC0 >> 3)), 1) << "pixel " << i;
  }
}

// Why a file is refused is the core's (tests/core); here, a load refused
// at each of its stages (reading, checking, decoding) leaves the surface
// empty and its key as it was.
TEST_F(SurfaceLoad, RefusedFilesLeaveItEmptyAndKeepTheKey) {
  WritePng(folder.Host("good.png"), 32, 32, Noise(32 * 32));
  std::string corrupt = support::ReadFile(folder.Host("good.png"));
  // A PNG's signature and header chunk take the first 33 bytes, so they stay whole and the file
  // still presents itself as a 32 x 32 image. The XOR with a non-zero value changes each byte in
  // the range.
  for (size_t i = 60; i < 90; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
  WriteBytes(folder.Host("corrupt.png"), corrupt);
  WriteBytes(folder.Host("text.png"), "just some words\n");
  for (const char* name : {"missing.png", "text.png", "corrupt.png"}) {
    SCOPED_TRACE(name);
    Surface surface;
    // A good load first gives the surface a buffer and a size that the refused one has to clear.
    ASSERT_TRUE(Load(surface, "good.png"));
    surface.SetColorKey(0xF81F);
    // Reports pile up over the loop, so each refusal is measured against the count just before it
    // and must add exactly one.
    size_t reports = device->Reports().size();
    EXPECT_FALSE(Load(surface, name));
    EXPECT_EQ(surface.refCount, nullptr);
    EXPECT_EQ(surface.pixels, nullptr);
    EXPECT_EQ(surface.width, 0);
    EXPECT_EQ(surface.height, 0);
    EXPECT_EQ(surface.pixelCount, 0);
    EXPECT_TRUE(surface.hasColorKey);
    EXPECT_EQ(surface.colorKey, 0xF81F);
    EXPECT_EQ(device->Reports().size(), reports + 1);
  }
  Surface unnamed;
  // A null path is refused like a bad file.
  EXPECT_FALSE(unnamed.Load(nullptr));
  EXPECT_FALSE(unnamed.Load(folder.Device("").c_str()));  // a folder
}

TEST_F(SurfaceLoad, AcceptsTheLargestSideAndSize) {
  // Both files sit at the accepted limits, 4096 on a side and 2048 x 1536 = 3145728 pixels;
  // neither load may leave a report.
  WritePalettePng(folder.Host("wide.png"), 4096, 1);
  WritePalettePng(folder.Host("largest.png"), 2048, 1536);
  Surface wide;
  EXPECT_TRUE(Load(wide, "wide.png"));
  EXPECT_EQ(wide.width, 4096);
  Surface largest;
  EXPECT_TRUE(Load(largest, "largest.png"));
  EXPECT_EQ(largest.pixelCount, 2048 * 1536);
  EXPECT_TRUE(device->Reports().empty());
}

TEST_F(SurfaceLoad, KeepsTheKeyAndLeavesOtherHoldersAlone) {
  WritePng(folder.Host("red.png"), 1, 1, {0xFF0000});
  WritePng(folder.Host("blue.png"), 2, 1, {0x0000FF, 0x0000FF});
  Surface a;
  // Set before the first load and still there afterwards; Load differs here from Create, which
  // switches the key off.
  a.SetColorKey(0x1234);
  ASSERT_TRUE(Load(a, "red.png"));
  EXPECT_TRUE(a.hasColorKey);
  EXPECT_EQ(a.colorKey, 0x1234);

  // From here two surfaces hold the red buffer. Loading into a must give it a new buffer and leave
  // the old one to b, so both counts are 1; writing into the shared pixels would change b too.
  Surface b = a;
  ASSERT_TRUE(Load(a, "blue.png"));
  EXPECT_EQ(*a.refCount, 1u);
  EXPECT_EQ(*b.refCount, 1u);
  EXPECT_EQ(b.width, 1);
  EXPECT_EQ(b.GetPixel(0, 0), 0xF800);
  EXPECT_EQ(a.GetPixel(1, 0), 0x001F);
}

TEST(SurfaceLoadCalls, RenderThroughABottomUpSectionAndGiveEverythingBack) {
  TempFolder folder;
  WritePng(folder.Host("small.png"), 3, 2, Rgb(6, 0x123456));
  std::string path = folder.Host("small.png");
  // The image call is expected to receive the path with backslashes.
  std::replace(path.begin(), path.end(), '/', '\\');
  support::InstallSimulator();
  Surface surface;
  ASSERT_TRUE(surface.Load(folder.Device("small.png").c_str()));
  // Taken from sizeof because BITMAP contains a pointer, so its size depends on the platform.
  const std::string getObject = "{image} " + std::to_string(sizeof(BITMAP)) + " buffer";
  // The order matters: each bitmap is swapped out for the stock one before it is deleted, since
  // GDI does not delete a bitmap still selected into a device context. The section's height is
  // positive, which means bottom-up rows, so Load has to turn them over.
  support::ExpectCalls(0, {
      {"SHLoadImageFile", path.c_str()},
      {"GetObjectW", getObject.c_str()},
      {"CreateDIBSection", "0 3x2x32 0 buffer 0 0"},
      {"CreateCompatibleDC", "0"},
      {"CreateCompatibleDC", "0"},
      {"SelectObject", "{sectionDc} {section}"},
      {"SelectObject", "{imageDc} {image}"},
      {"BitBlt", "{sectionDc} 0 0 3 2 {imageDc} 0 0 13369376"},
      {"SelectObject", "{sectionDc} {stock}"},
      {"SelectObject", "{imageDc} {stock}"},
      {"DeleteObject", "{image}"},
      {"DeleteObject", "{section}"},
      {"DeleteDC", "{imageDc}"},
      {"DeleteDC", "{sectionDc}"},
  });

  // Installed anew, so that the list below, again read from 0, holds just the calls of the failed
  // load.
  support::InstallSimulator();
  EXPECT_FALSE(surface.Load(folder.Device("missing.png").c_str()));
  // With no image there is nothing to measure, render or give back, so the load stops after its
  // first call.
  support::ExpectCalls(0, {{"SHLoadImageFile", "{path}"}});
  // The backend is shared by the whole process, so it is taken out again before other tests run.
  platform::InstallBackend(nullptr);
}

}  // namespace
