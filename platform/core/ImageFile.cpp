// SHLoadImageFile: PNG and JPEG files decoded into GDI bitmaps. The file's
// own header is read first, bounds-checked, so a file that lies about its
// size or stops short is refused before the decoder allocates anything.
#include <cstring>
#include <string>
#include <vector>

#include "DeviceState.h"
#include "Gdi.h"

namespace platform::gdi {
namespace {

// Artwork files are small (ours are at most a few dozen KB); the cap keeps a
// load's peak memory, file and pixels together, well below 64 MB.
constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

struct ImageHeader {
  ImageType type = ImageType::Png;
  int64_t width = 0;
  int64_t height = 0;
};

// Reads the file's bytes without ever looking past their end.
class Bytes {
 public:
  explicit Bytes(const std::vector<uint8_t>& data) : data(data) {}
  bool Has(size_t position, size_t count) const {
    return position <= data.size() && count <= data.size() - position;
  }
  uint8_t At(size_t position) const { return data[position]; }
  uint32_t Big16(size_t position) const {
    return static_cast<uint32_t>(data[position] << 8 | data[position + 1]);
  }
  uint32_t Big32(size_t position) const { return Big16(position) << 16 | Big16(position + 2); }
  bool Matches(size_t position, const char* text, size_t count) const {
    return Has(position, count) && std::memcmp(data.data() + position, text, count) == 0;
  }
  size_t Size() const { return data.size(); }

 private:
  const std::vector<uint8_t>& data;
};

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr char kJpegSignature[] = "\xFF\xD8\xFF";

// A PNG is its signature, an IHDR chunk first and a chain of whole chunks up
// to IEND; a file cut anywhere before IEND is refused.
bool ReadPngHeader(const Bytes& bytes, ImageHeader& header) {
  size_t position = 8;
  if (!bytes.Has(position, 8 + 13) || bytes.Big32(position) != 13 ||
      !bytes.Matches(position + 4, "IHDR", 4)) {
    return false;
  }
  header = {ImageType::Png, bytes.Big32(position + 8), bytes.Big32(position + 12)};
  while (bytes.Has(position, 8)) {
    size_t length = bytes.Big32(position);
    bool end = bytes.Matches(position + 4, "IEND", 4);
    position += 8;
    if (!bytes.Has(position, length) || !bytes.Has(position + length, 4)) return false;
    position += length + 4;
    if (end) return true;
  }
  return false;
}

bool IsStandaloneJpegMarker(uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

bool IsJpegFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Entropy-coded data runs until a byte 0xFF that starts a real marker (not
// a stuffed 0x00, a restart marker or fill); its position, or the end.
size_t SkipScanData(const Bytes& bytes, size_t position) {
  for (; bytes.Has(position, 2); ++position) {
    if (bytes.At(position) != 0xFF) continue;
    uint8_t next = bytes.At(position + 1);
    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      ++position;
    } else if (next != 0xFF) {
      return position;
    }
  }
  return bytes.Size();
}

// A JPEG is SOI, segments with a frame header before the first scan, and an
// EOI after the scans; the decoder would paint a cut-off file grey instead.
bool ReadJpegHeader(const Bytes& bytes, ImageHeader& header) {
  bool sized = false;
  bool scanned = false;
  size_t position = 2;
  while (bytes.Has(position, 2) && bytes.At(position) == 0xFF) {
    while (bytes.Has(position, 2) && bytes.At(position + 1) == 0xFF) ++position;
    if (!bytes.Has(position, 2)) return false;
    uint8_t marker = bytes.At(position + 1);
    position += 2;
    if (marker == 0xD9) return sized && scanned;
    if (IsStandaloneJpegMarker(marker)) continue;
    if (!bytes.Has(position, 2)) return false;
    size_t length = bytes.Big16(position);
    if (length < 2 || !bytes.Has(position, length)) return false;
    if (IsJpegFrameMarker(marker)) {
      if (length < 7) return false;
      header = {ImageType::Jpeg, bytes.Big16(position + 5), bytes.Big16(position + 3)};
      sized = true;
    }
    position += length;
    if (marker == 0xDA) {
      if (!sized) return false;
      scanned = true;
      position = SkipScanData(bytes, position);
    }
  }
  return false;
}

// Whether these bytes may be a whole PNG or JPEG of an allowed size, with
// its header read, or why not.
Result CheckImage(const std::vector<uint8_t>& data, ImageHeader& header) {
  if (data.empty()) return Result::Failure("empty");
  Bytes bytes(data);
  bool png = bytes.Matches(0, kPngSignature, 8);
  if (!png && !bytes.Matches(0, kJpegSignature, 3)) {
    return Result::Failure("not a PNG or JPEG file");
  }
  if (!(png ? ReadPngHeader(bytes, header) : ReadJpegHeader(bytes, header))) {
    return Result::Failure("truncated");
  }
  if (!SizeAllowed(header.width, header.height)) {
    return Result::Failure(std::to_string(header.width) + " x " + std::to_string(header.height) +
                           " pixels is too large");
  }
  return {};
}

HBITMAP ToBitmap(const DecodedImage& image) {
  uint32_t* bits = nullptr;
  HBITMAP bitmap = NewBitmap(image.width, image.height, false, &bits);
  if (!bitmap) return nullptr;
  std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
  return bitmap;
}

// The file's pixels, of the size its header gives, or why it has none. The
// file's bytes go on return, before the bitmap is made, so no more than two
// copies of the pixels live at once.
Result Decode(const std::string& path, DecodedImage& image) {
  std::vector<uint8_t> data;
  Result read = core::CurrentBackend().ReadFile(path, kMaxFileBytes, data);
  if (!read.ok) return read;
  ImageHeader header;
  Result checked = CheckImage(data, header);
  if (!checked.ok) return checked;
  Result decoded = core::CurrentBackend().DecodeImage(data, header.type, image);
  if (!decoded.ok) return Result::Failure("cannot decode: " + decoded.reason);
  size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  if (image.width != header.width || image.height != header.height ||
      image.pixels.size() != pixels) {
    return Result::Failure("decoded to another size than its header gives");
  }
  return {};
}

// The name a player knows the file by: its last part.
std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? path : name;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform;

HBITMAP SHLoadImageFile(LPCWSTR fileName) {
  core::TraceCall("SHLoadImageFile", fileName);
  if (!fileName) return nullptr;
  std::string path = ToHostPath(fileName);
  DecodedImage image;
  Result decoded = gdi::Decode(path, image);
  if (!decoded.ok) {
    core::CurrentBackend().Report("cannot load " + gdi::FileName(path) + ": " + decoded.reason);
    return nullptr;
  }
  return gdi::ToBitmap(image);
}
