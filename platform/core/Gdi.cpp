// GDI bitmaps and memory device contexts: real objects in a handle table, so
// a double delete or a stranger's handle is answered, never followed.
#include "Gdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DeviceState.h"

namespace platform {

namespace gdi {
namespace {

Table& Objects() { return core::Device().gdi; }

Bitmap* FindBitmap(HGDIOBJ object) {
  auto found = Objects().bitmaps.find(core::HandleValue(object));
  return found == Objects().bitmaps.end() ? nullptr : &found->second;
}

Context* FindContext(HDC dc) {
  auto found = Objects().contexts.find(core::HandleValue(dc));
  return found == Objects().contexts.end() ? nullptr : &found->second;
}

HGDIOBJ AddBitmap(Bitmap bitmap) {
  auto handle = core::MakeHandle<HGDIOBJ>();
  Objects().bitmaps.emplace(core::HandleValue(handle), std::move(bitmap));
  return handle;
}

HGDIOBJ StockBitmap() {
  Table& table = Objects();
  if (!table.stockBitmap) {
    Bitmap stock;
    stock.width = 1;
    stock.height = 1;
    stock.stock = true;
    stock.bits.assign(1, 0);
    table.stockBitmap = AddBitmap(std::move(stock));
  }
  return table.stockBitmap;
}

// Narrows one axis of a copy to the part that lies inside both bitmaps;
// false when nothing is left.
bool ClipAxis(int64_t& target, int64_t& source, int64_t& length, int64_t targetSize,
              int64_t sourceSize) {
  if (source < 0) {
    target -= source;
    length += source;
    source = 0;
  }
  if (target < 0) {
    source -= target;
    length += target;
    target = 0;
  }
  length = std::min({length, targetSize - target, sourceSize - source});
  return length > 0;
}

// Out-parameters and records are traced as given or not, so a trace reads
// the same on every run whatever the addresses.
const char* Given(const void* pointer) { return pointer ? "buffer" : "0"; }

std::string HeaderText(const BITMAPINFO* info) {
  if (!info) return "0";
  const BITMAPINFOHEADER& header = info->bmiHeader;
  return std::to_string(header.biWidth) + "x" + std::to_string(header.biHeight) + "x" +
         std::to_string(header.biBitCount);
}

bool IsPlain32BitHeader(const BITMAPINFO* info) {
  if (!info) return false;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biPlanes == 1 &&
         header.biBitCount == 32 && header.biCompression == BI_RGB;
}

}  // namespace

bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

HBITMAP NewBitmap(int64_t width, int64_t height, bool bottomUp, uint32_t** bits) {
  if (!SizeAllowed(width, height)) return nullptr;
  Bitmap bitmap;
  bitmap.width = static_cast<int32_t>(width);
  bitmap.height = static_cast<int32_t>(height);
  bitmap.bottomUp = bottomUp;
  bitmap.bits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  HGDIOBJ handle = AddBitmap(std::move(bitmap));
  *bits = FindBitmap(handle)->bits.data();
  return handle;
}

}  // namespace gdi

GdiState Gdi() {
  const gdi::Table& table = gdi::Objects();
  GdiState state;
  state.bitmaps = static_cast<int>(table.bitmaps.size()) - (table.stockBitmap ? 1 : 0);
  state.contexts = static_cast<int>(table.contexts.size());
  return state;
}

}  // namespace platform

using namespace platform;

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  core::TraceCall("GetObjectW", object, size, gdi::Given(buffer));
  gdi::Bitmap* bitmap = gdi::FindBitmap(object);
  if (!bitmap || size < 0) return 0;
  if (!buffer) return static_cast<int>(sizeof(BITMAP));
  BITMAP record = {};
  record.bmWidth = bitmap->width;
  record.bmHeight = bitmap->height;
  record.bmWidthBytes = bitmap->width * 4;
  record.bmPlanes = 1;
  record.bmBitsPixel = 32;
  record.bmBits = bitmap->section ? bitmap->bits.data() : nullptr;
  size_t copied = std::min(static_cast<size_t>(size), sizeof(record));
  std::memcpy(buffer, &record, copied);
  return static_cast<int>(copied);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  core::TraceCall("CreateDIBSection", dc, gdi::HeaderText(info), usage, gdi::Given(bits), section,
                  offset);
  if (bits) *bits = nullptr;
  // Only what the game asks for: plain 32-bit pixels in our own memory.
  if (!gdi::IsPlain32BitHeader(info) || usage != DIB_RGB_COLORS || section) return nullptr;
  // A positive height is a bottom-up section, a negative one top-down.
  int64_t height = info->bmiHeader.biHeight;
  uint32_t* memory = nullptr;
  HBITMAP bitmap =
      gdi::NewBitmap(info->bmiHeader.biWidth, height < 0 ? -height : height, height > 0, &memory);
  if (!bitmap) return nullptr;
  gdi::FindBitmap(bitmap)->section = true;
  if (bits) *bits = memory;
  return bitmap;
}

HDC CreateCompatibleDC(HDC dc) {
  core::TraceCall("CreateCompatibleDC", dc);
  if (dc && !gdi::FindContext(dc)) return nullptr;
  HGDIOBJ stock = gdi::StockBitmap();
  auto handle = core::MakeHandle<HDC>();
  gdi::Objects().contexts.emplace(core::HandleValue(handle), gdi::Context{stock});
  return handle;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  core::TraceCall("SelectObject", dc, object);
  gdi::Context* context = gdi::FindContext(dc);
  gdi::Bitmap* bitmap = gdi::FindBitmap(object);
  if (!context || !bitmap) return nullptr;
  if (context->selected == object) return object;
  // A bitmap lives in one context at a time; only the stock one is shared.
  if (bitmap->selectedInto) return nullptr;
  HGDIOBJ previous = context->selected;
  gdi::FindBitmap(previous)->selectedInto = nullptr;
  if (!bitmap->stock) bitmap->selectedInto = dc;
  context->selected = object;
  return previous;
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy,
            DWORD rop) {
  core::TraceCall("BitBlt", target, x, y, width, height, source, sx, sy, rop);
  gdi::Context* to = gdi::FindContext(target);
  gdi::Context* from = gdi::FindContext(source);
  if (rop != SRCCOPY || !to || !from) return FALSE;
  gdi::Bitmap& destination = *gdi::FindBitmap(to->selected);
  gdi::Bitmap& origin = *gdi::FindBitmap(from->selected);
  int64_t dx = x, dy = y, fx = sx, fy = sy, w = width, h = height;
  if (!gdi::ClipAxis(dx, fx, w, destination.width, origin.width) ||
      !gdi::ClipAxis(dy, fy, h, destination.height, origin.height)) {
    return TRUE;
  }
  // A context copying onto itself reads from a snapshot, so overlapping
  // rows come out as they were before the copy.
  gdi::Bitmap snapshot;
  if (&origin == &destination) snapshot = origin;
  gdi::Bitmap& rows = &origin == &destination ? snapshot : origin;
  for (int64_t row = 0; row < h; ++row) {
    std::memcpy(destination.Row(dy + row) + dx, rows.Row(fy + row) + fx,
                static_cast<size_t>(w) * sizeof(uint32_t));
  }
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
  core::TraceCall("DeleteObject", object);
  gdi::Bitmap* bitmap = gdi::FindBitmap(object);
  // A bitmap still selected into a context stays, as the context needs it.
  if (!bitmap || bitmap->stock || bitmap->selectedInto) return FALSE;
  gdi::Objects().bitmaps.erase(core::HandleValue(object));
  return TRUE;
}

BOOL DeleteDC(HDC dc) {
  core::TraceCall("DeleteDC", dc);
  gdi::Context* context = gdi::FindContext(dc);
  if (!context) return FALSE;
  gdi::FindBitmap(context->selected)->selectedInto = nullptr;
  gdi::Objects().contexts.erase(core::HandleValue(dc));
  return TRUE;
}
