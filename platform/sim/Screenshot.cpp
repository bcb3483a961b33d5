#include "Screenshot.h"

#include "platform/rgb565.h"

// PNG alone, written to memory through a callback, never to a file by stb.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace platform::sim {

namespace {

std::vector<uint8_t> Picture(const uint16_t* pixels, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  uint8_t* out = rgb.data();
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
    const platform::Rgb888 c = platform::Widen565(pixels[i]);
    *out++ = c.red;
    *out++ = c.green;
    *out++ = c.blue;
  }
  return rgb;
}

void Append(void* context, void* data, int size) {
  auto& png = *static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  png.insert(png.end(), bytes, bytes + size);
}

// Encoded in memory first, so the file is written and checked in one place:
// a PNG cut short must never pass for a screenshot.
Result EncodePng(const std::vector<uint8_t>& rgb, int width, int height,
                 std::vector<uint8_t>& png) {
  if (stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
    return Result::Failure("the picture could not be encoded");
  }
  return {};
}

bool IsRegularFile(FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// Every write and the close are checked: a full disk fails here. What it
// left of the file goes, since a PNG cut short must never pass for a
// screenshot; a device or a pipe written to is only closed.
Result WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return Result::Failure(std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int why = errno;
  const bool regular = IsRegularFile(out);
  if (std::fclose(out) != 0 && written) {
    written = false;
    why = errno;
  }
  if (written) return {};
  if (regular) std::remove(file.c_str());
  return Result::Failure(std::strerror(why));
}

}  // namespace

Result WriteScreenshot(const std::string& file, const uint16_t* pixels, int width, int height) {
  std::vector<uint8_t> png;
  Result encoded = EncodePng(Picture(pixels, width, height), width, height, png);
  return encoded.ok ? WriteBytes(file, png) : encoded;
}

}  // namespace platform::sim
