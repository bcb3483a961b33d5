// The GDI calls behind Surface::Load: handles, sections and the copy.
#include <gtest/gtest.h>

#include <functional>

#include "device.h"
#include "platform/core.h"

namespace {

// Exercises bitmaps and memory contexts directly, with no fixture or simulator. The header built
// here describes an uncompressed 32-bit image, the form the tests create sections from or spoil to
// provoke a refusal. A section is selected into a context, copied with BitBlt and read back
// through its own memory. The original bitmap then goes back into the context, since a selected
// bitmap cannot be deleted. The bitmap and context counts are shared by the whole process, so
// tests compare them with a value taken at their start instead of zero.
BITMAPINFO Header(LONG width, LONG height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A section with its bits, read and written by image position whichever
// way its rows run in memory.
struct Section {
  // The sign of the height chooses the row order, and its magnitude the number of rows: 3 and -3
  // both give three rows, the first bottom-up, the second top-down.
  Section(int width, int height) : width(width), rows(height < 0 ? -height : height) {
    BITMAPINFO info = Header(width, height);
    void* memory = nullptr;
    handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<uint32_t*>(memory);
    bottomUp = height > 0;
  }
  // The bitmap must be out of its context by now, or the deletion is refused and the bitmap stays.
  // Deleting a handle that is already gone merely returns FALSE, which the handle table test
  // relies on.
  ~Section() { DeleteObject(handle); }
  // In a bottom-up section of 4 by 3, At(1, 0) is index (3 - 1 - 0) * 4 + 1 = 9; top-down it is
  // index 1. The width serves as the row stride because 32-bit pixels need no padding at the end
  // of a row.
  uint32_t& At(int x, int y) { return bits[(bottomUp ? rows - 1 - y : y) * width + x]; }

  int width;
  int rows;
  bool bottomUp;
  HBITMAP handle;
  // Belongs to the bitmap: it is not freed here and must not be used once the handle is deleted.
  uint32_t* bits;
};

TEST(Gdi, HandleTableAnswersEveryHandle) {
  const platform::GdiState start = platform::Gdi();
  Section section(2, 2);
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(first);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // A new context already holds a stock bitmap of 1 by 1. SelectObject returns the bitmap it
  // replaces, and that handle has to be kept to put it back later.
  HGDIOBJ original = SelectObject(first, section.handle);
  ASSERT_NE(original, nullptr);
  BITMAP record = {};
  EXPECT_EQ(GetObjectW(original, sizeof(record), &record), static_cast<int>(sizeof(record)));
  EXPECT_EQ(record.bmWidth, 1);
  EXPECT_EQ(record.bmHeight, 1);
  // Selecting the bitmap that is already there is allowed and returns that same bitmap as the
  // previous one.
  EXPECT_EQ(SelectObject(first, section.handle), section.handle);
  EXPECT_EQ(SelectObject(second, section.handle), nullptr) << "in two contexts at once";
  EXPECT_FALSE(DeleteObject(section.handle)) << "deleted while selected";
  EXPECT_FALSE(DeleteObject(original)) << "the stock bitmap";
  // This releases the section, so that it can be deleted further down.
  EXPECT_EQ(SelectObject(first, original), section.handle);

  // One value that was never handed out, typed both as an object and as a context, so that each
  // call meets an unknown handle in either role.
  HGDIOBJ stranger = reinterpret_cast<HGDIOBJ>(0x7FFF0000);
  HDC strangeDc = reinterpret_cast<HDC>(0x7FFF0000);
  EXPECT_EQ(GetObjectW(stranger, sizeof(record), &record), 0);
  EXPECT_EQ(GetObjectW(nullptr, sizeof(record), &record), 0);
  EXPECT_EQ(SelectObject(first, stranger), nullptr);
  EXPECT_EQ(SelectObject(strangeDc, section.handle), nullptr);
  // The handle is real but of the wrong kind: a context is no object to select. The DeleteDC call
  // on the section's handle checks the reverse.
  EXPECT_EQ(SelectObject(first, reinterpret_cast<HGDIOBJ>(second)), nullptr);
  EXPECT_EQ(CreateCompatibleDC(strangeDc), nullptr);
  EXPECT_FALSE(BitBlt(first, 0, 0, 1, 1, strangeDc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(strangeDc, 0, 0, 1, 1, first, 0, 0, SRCCOPY));
  EXPECT_FALSE(DeleteObject(stranger));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteDC(strangeDc));
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(section.handle)));

  EXPECT_TRUE(DeleteDC(first));
  // A deleted handle stays dead: it can be neither deleted again nor selected into.
  EXPECT_FALSE(DeleteDC(first));
  EXPECT_EQ(SelectObject(first, section.handle), nullptr);
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(section.handle));
  EXPECT_FALSE(DeleteObject(section.handle));
  EXPECT_EQ(GetObjectW(section.handle, sizeof(record), &record), 0);
  // Had a refused call created something or a deletion left something behind, these counts would
  // differ from the start.
  EXPECT_EQ(platform::Gdi().bitmaps, start.bitmaps);
  EXPECT_EQ(platform::Gdi().contexts, start.contexts);
}

TEST(Gdi, SectionsAreZeroed32BitMemoryOfTheirOrientation) {
  for (int height : {3, -3}) {
    SCOPED_TRACE(height);
    Section section(4, height);
    ASSERT_NE(section.handle, nullptr);
    BITMAP record = {};
    GetObjectW(section.handle, sizeof(record), &record);
    EXPECT_EQ(record.bmWidth, 4);
    // The record gives the height as a positive number for both row orders.
    EXPECT_EQ(record.bmHeight, 3);
    EXPECT_EQ(record.bmBitsPixel, 32);
    EXPECT_EQ(record.bmBits, section.bits);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(section.bits[i], 0u);
  }
  // A short buffer gets what fits, the size it asked for.
  Section section(7, 5);
  BITMAP record = {};
  // Twelve bytes cover the type, width and height, three fields of 4 bytes. The height therefore
  // arrives, while the row size behind it keeps the zero it was initialised with.
  EXPECT_EQ(GetObjectW(section.handle, 12, &record), 12);
  EXPECT_EQ(record.bmHeight, 5);
  EXPECT_EQ(record.bmWidthBytes, 0);
  // Without a buffer the call answers the size a whole record needs.
  EXPECT_EQ(GetObjectW(section.handle, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
}

TEST(Gdi, CreateDIBSectionRefusesWhatItCannotHold) {
  struct Case {
    const char* name;
    // Spoils one aspect of a call that is otherwise valid, so the refusal can have no other cause.
    // The most negative height gets its own case because its magnitude does not fit a 32-bit
    // signed integer, so negating it overflows.
    std::function<void(BITMAPINFO&, UINT&, HANDLE&)> spoil;
  } cases[] = {
      {"24 bits", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 24; }},
      {"16 bits", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 16; }},
      {"2 planes", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biPlanes = 2; }},
      {"compressed", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biCompression = 3; }},
      {"short header", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biSize = 12; }},
      {"zero width", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biWidth = 0; }},
      {"negative width", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biWidth = -4; }},
      {"zero height", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biHeight = 0; }},
      {"too wide", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biWidth = 8193; }},
      {"too tall", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biHeight = -8193; }},
      {"most negative height",
       [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biHeight = INT32_MIN; }},
      {"too many pixels",
       [](BITMAPINFO& i, UINT&, HANDLE&) {
         // Both sides are well below the 8193 refused above, so only their product, 16781312
         // pixels, can be the reason.
         i.bmiHeader.biWidth = 4096;
         i.bmiHeader.biHeight = 4097;
       }},
      {"palette colours", [](BITMAPINFO&, UINT& usage, HANDLE&) { usage = 1; }},
      {"file mapping",
       [](BITMAPINFO&, UINT&, HANDLE& mapping) { mapping = reinterpret_cast<HANDLE>(8); }},
  };
  const int bitmaps = platform::Gdi().bitmaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAPINFO info = Header(4, 4);
    UINT usage = DIB_RGB_COLORS;
    HANDLE mapping = nullptr;
    c.spoil(info, usage, mapping);
    // The pointer starts out non-null, so that finding null afterwards proves the failed call
    // cleared it.
    void* bits = &info;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, usage, &bits, mapping, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  // Its own address merely serves as another value that is not null.
  void* bits = &bits;
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(platform::Gdi().bitmaps, bitmaps);
}

// Copies from a top-down section into a bottom-up one, so each copy also
// shows that rows land by image position, not by memory order.
TEST(Gdi, BitBltCopiesTheOverlapOfBothBitmaps) {
  // With {1, 0, 4, 3, -2, -1} the source of target (3, 1) is (3 - 1 - 2, 1 - 0 - 1) = (0, 0), and
  // columns left of 3 or row 0 would read outside the source. Two pixels are copied, (3, 1) and
  // (3, 2). Other cases leave no overlap at all, or have a zero or negative size.
  struct Case {
    int x, y, width, height, sx, sy;
  } cases[] = {
      {0, 0, 4, 3, 0, 0},  {-1, 1, 4, 3, 0, 0}, {1, 0, 4, 3, -2, -1}, {0, 0, 9, 9, 2, 1},
      {3, 2, 1, 1, 0, 2},  {4, 0, 4, 3, 0, 0},  {0, 0, 4, 3, 4, 0},   {0, 0, 0, 3, 0, 0},
      {0, 0, -2, 3, 0, 0}, {-5, 0, 4, 3, 0, 0}, {0, 0, 4, 3, 0, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height
                                    << " from " << c.sx << "," << c.sy);
    Section from(4, -3);
    Section to(4, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Each source pixel encodes its place: (2, 1) holds 0x202. No value repeats and none
        // equals the filler 0xDEAD, so a pixel from the wrong place is noticed.
        from.At(x, y) = 0x100 * (y + 1) + x;
        to.At(x, y) = 0xDEAD;
      }
    }
    HDC toDc = CreateCompatibleDC(nullptr);
    HDC fromDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldTo = SelectObject(toDc, to.handle);
    HGDIOBJ oldFrom = SelectObject(fromDc, from.handle);
    // An empty overlap still counts as success; it just changes no pixel.
    EXPECT_TRUE(BitBlt(toDc, c.x, c.y, c.width, c.height, fromDc, c.sx, c.sy, SRCCOPY));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Works backwards from the target pixel to its source: remove the target offset, then add
        // the source offset. The pixel counts as copied only if it lies in the requested rectangle
        // and its source exists.
        int fx = x - c.x + c.sx;
        int fy = y - c.y + c.sy;
        bool copied = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && fx >= 0 &&
                      fx < 4 && fy >= 0 && fy < 3;
        EXPECT_EQ(to.At(x, y), copied ? from.At(fx, fy) : 0xDEADu) << "at " << x << "," << y;
      }
    }
    // Both sections delete their bitmaps at the end of this pass, which would be refused while
    // they are still selected.
    SelectObject(toDc, oldTo);
    SelectObject(fromDc, oldFrom);
    DeleteDC(toDc);
    DeleteDC(fromDc);
  }
}

TEST(Gdi, BitBltWithinOneContextAndOtherOperations) {
  Section strip(4, 1);
  for (int x = 0; x < 4; ++x) strip.At(x, 0) = x + 1;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip.handle);
  // An operation other than SRCCOPY is refused and leaves the pixels as they were.
  EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 1, dc, 0, 0, 0x00EE0086));
  EXPECT_EQ(strip.At(0, 0), 1u);
  // Source and target overlap in the same memory. Moving 1, 2, 3 one place right must give 1, 1,
  // 2, 3; a plain copy from left to right would read what it had just written and give 1, 1, 1, 1.
  EXPECT_TRUE(BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY));
  const uint32_t shifted[] = {1, 1, 2, 3};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(strip.At(x, 0), shifted[x]) << x;
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace
