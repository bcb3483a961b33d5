// Surface::Load: the shell decodes the file, GDI renders it into a 32-bit
// section we can read, and we pack every pixel into RGB565 ourselves.
#include "device.h"
#include "gfx/Surface.h"

namespace {

BITMAPINFO BottomUp32BitHeader(LONG width, LONG height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

bool Surface::Load(const wchar_t* fileName) {
  Release();
  HBITMAP image = SHLoadImageFile(fileName ? fileName : L"");
  if (!image) return false;
  BITMAP size = {};
  GetObjectW(image, sizeof(size), &size);

  BITMAPINFO header = BottomUp32BitHeader(size.bmWidth, size.bmHeight);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC sectionDc = CreateCompatibleDC(nullptr);
  HDC imageDc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSection = SelectObject(sectionDc, section);
  HGDIOBJ oldImage = SelectObject(imageDc, image);
  BitBlt(sectionDc, 0, 0, size.bmWidth, size.bmHeight, imageDc, 0, 0, SRCCOPY);

  // Without a section there is nothing to read: the load fails cleanly
  // rather than leave a Surface of the right size with no true pixels.
  if (bits) {
    width = size.bmWidth;
    height = size.bmHeight;
    pixelCount = width * height;
    refCount = new uint32_t(1);
    pixels = new uint16_t[pixelCount];
    // The section is bottom-up: its first row in memory is our last.
    for (int32_t y = 0; y < height; ++y) {
      const BYTE* from = static_cast<const BYTE*>(bits) + (height - 1 - y) * width * 4;
      uint16_t* to = pixels + y * width;
      for (int32_t x = 0; x < width; ++x, from += 4) to[x] = MakeColor(from[2], from[1], from[0]);
    }
  }

  SelectObject(sectionDc, oldSection);
  SelectObject(imageDc, oldImage);
  DeleteObject(image);
  DeleteObject(section);
  DeleteDC(imageDc);
  DeleteDC(sectionDc);
  return bits != nullptr;
}
