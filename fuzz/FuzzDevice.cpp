/*
 * Runs the bytes under test through Surface::Load on a simulated device and aborts at the first
 * broken promise. Install comes first, then Serve before each CheckedLoad; the load gets those
 * bytes from ReadFile whatever path it asks for. A successful load is compared pixel by pixel with
 * a direct decode of the same bytes, a failed one must leave an empty Surface and one more report.
 */
#include "FuzzDevice.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gfx/Surface.h"
#include "platform/core.h"
#include "platform/decoder.h"

namespace fuzz {

void Check(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

FuzzDevice& FuzzDevice::Install() {
  auto owned = std::make_unique<FuzzDevice>();
  // Taken before the move, which hands ownership to the platform.
  FuzzDevice& device = *owned;
  platform::InstallBackend(std::move(owned));
  return device;
}

platform::Result FuzzDevice::ReadFile(const std::string& hostPath, size_t maxBytes,
                                      std::vector<uint8_t>& data) {
  (void)hostPath;
  if (file.size() > maxBytes) return platform::Result::Failure("too large");
  data = file;
  return {};
}

void FuzzDevice::Report(const std::string& message) {
  (void)message;
  ++reports;
}

namespace {

// Drops alpha and the low bits of each channel: 0xFF8040 gives 31, 32 and 8, packed as 0xFC08.
uint16_t Packed(uint32_t pixel) {
  uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// The same bytes through the decoder alone, as the loader should see them.
bool Decode(const std::vector<uint8_t>& file, platform::DecodedImage& image) {
  // 0x89 opens the PNG signature; anything else, even an empty file, is tried as JPEG.
  bool png = !file.empty() && file[0] == 0x89;
  return platform::DecodeWithSdlImage(
             file, png ? platform::ImageType::Png : platform::ImageType::Jpeg, image)
      .ok;
}

void CheckPixels(const Surface& surface, const std::vector<uint8_t>& file) {
  platform::DecodedImage image;
  Check(Decode(file, image), "what loads, decodes");
  Check(surface.width == image.width && surface.height == image.height, "the decoded size");
  // The area cap binds separately: 4096 x 768 just fits, 4096 x 1024 does not.
  Check(surface.width <= 4096 && surface.height <= 4096 && surface.pixelCount <= 3 * 1024 * 1024,
        "within the caps");
  Check(surface.pixelCount == surface.width * surface.height, "pixelCount is width x height");
  Check(surface.refCount && *surface.refCount == 1, "a private buffer");
  for (int32_t i = 0; i < surface.pixelCount; ++i) {
    Check(surface.pixels[i] == Packed(image.pixels[static_cast<size_t>(i)]),
          "every pixel, upright");
  }
}

}  // namespace

bool CheckedLoad(FuzzDevice& device) {
  const platform::GdiState before = platform::Gdi();
  const size_t reports = device.ReportCount();
  bool loaded;
  {
    Surface surface;
    surface.SetColorKey(0x1234);
    loaded = surface.Load(L"\\fuzz\\image.png");
    Check(surface.hasColorKey && surface.colorKey == 0x1234, "the key survives a load");
    if (loaded) {
      CheckPixels(surface, device.File());
    } else {
      Check(!surface.pixels && !surface.refCount && surface.width == 0 && surface.height == 0 &&
                surface.pixelCount == 0,
            "a failed load leaves the Surface empty");
    }
  }
  Check(device.ReportCount() == reports + (loaded ? 0 : 1), "one report per failed load");
  // Read after the block closes, so the Surface's destructor has already run.
  const platform::GdiState after = platform::Gdi();
  Check(after.bitmaps == before.bitmaps && after.contexts == before.contexts,
        "no GDI object left behind");
  return loaded;
}

}  // namespace fuzz
