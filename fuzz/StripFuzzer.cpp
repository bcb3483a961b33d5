// Any bytes as a sprite strip and as a font image: every frame and glyph cut
// within the picture, drawable anywhere, and nothing kept when it fails.
#include <cstdint>

#include "FuzzDevice.h"
#include "gfx/Animation.h"
#include "gfx/BitmapFont.h"
#include "platform/core.h"

namespace {

using fuzz::Check;

const wchar_t kFile[] = L"\\fuzz\\strip.png";
const wchar_t kCharacters[] = L" !$%0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZabcz";

// The reference picture: what the loader makes of the bytes.
struct Picture {
  bool loaded = false;
  int32_t width = 0;
  int32_t height = 0;
};

// Width and height stay 0 unless both loads succeed. The surface is local, so it is gone before
// the GDI counts are compared at the end of the run.
Picture LoadPicture(fuzz::FuzzDevice& device) {
  Surface surface;
  Picture picture;
  picture.loaded = fuzz::CheckedLoad(device);
  if (picture.loaded && surface.Load(kFile)) {
    picture.width = surface.width;
    picture.height = surface.height;
  }
  return picture;
}

void CheckAnimation(const Picture& picture, Surface& screen) {
  Animation animation;
  bool loaded = animation.Load(kFile, 30);
  // A picture that loads but has no rows must still be refused as a strip.
  Check(loaded == (picture.loaded && picture.height >= 1), "a strip loads when its picture does");
  Check(animation.frameCount == static_cast<int32_t>(animation.frames.size()), "frameCount");
  if (!loaded) return;
  Check(animation.frameCount >= 1, "a loaded strip has a frame");
  // Frames are separated by at least one unmarked row.
  int64_t rows = animation.frameCount - 1;
  // rows already holds one separator between each pair of frames. Three frames of 10 rows start
  // from 2 and reach 32, so the picture must be at least 32 rows high.
  for (const Surface* frame : animation.frames) {
    Check(frame->width == picture.width - 1, "a frame is the strip less its marker column");
    Check(frame->height >= 0 && frame->pixelCount == frame->width * frame->height,
          "a frame's own size");
    rows += frame->height;
  }
  Check(rows <= picture.height, "the frames fit in the strip");
  // Plays a copy, so copying is exercised too. Both objects are destroyed on return, before the
  // GDI counts are taken again.
  Animation copy = animation;
  // Six ticks, 0 to 185, move the centre from (-60, 300) to (125, 115), so drawing starts beyond
  // the left edge and must be clipped.
  for (uint32_t tick = 0; tick < 200; tick += 37) {
    copy.Advance(tick);
    Check(copy.currentFrame >= 0 && copy.currentFrame < copy.frameCount, "the frame shown exists");
    copy.DrawCentered(screen, static_cast<int32_t>(tick) - 60, 300 - static_cast<int32_t>(tick));
  }
}

void CheckFont(const Picture& picture, Surface& screen) {
  BitmapFont font;
  bool loaded = font.Load(kFile, kCharacters);
  Check(loaded == (picture.loaded && picture.width >= 1), "a font loads when its picture does");
  if (!loaded) {
    Check(font.glyphs.empty(), "a failed font holds no glyph");
    return;
  }
  int64_t columns = 0;
  for (const auto& entry : font.glyphs) {
    const Surface* glyph = entry.second;
    Check(glyph->height == picture.height - 1, "a glyph is the picture less its marker row");
    Check(glyph->width >= 0 && glyph->width <= picture.width, "a glyph lies in the picture");
    columns += glyph->width;
  }
  // The sum is checked as well as each width, because glyphs that fit one by one could still
  // overlap.
  Check(columns <= picture.width, "the glyphs fit in the picture");
  int32_t width = font.TextWidth(kCharacters);
  // An upper bound only: sizeof counts bytes, terminator included, so it allows more spacing than
  // one per character.
  Check(
      width >= 0 && width <= columns + font.GetSpacing() * static_cast<int32_t>(sizeof kCharacters),
      "a text is as wide as its glyphs and spacing");
  // Relies on the alignment values being consecutive from AlignCenter to AlignRight.
  for (int alignment = AlignCenter; alignment <= AlignRight; ++alignment) {
    DrawText(screen, font, kCharacters, 120, 160 - alignment * 7, alignment);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzDevice& device = fuzz::FuzzDevice::Install();
  device.Serve(data, size);
  // Taken before the first load, so that everything the loads and draws create falls between the
  // two counts.
  const platform::GdiState before = platform::Gdi();
  Picture picture = LoadPicture(device);
  Surface screen;
  screen.Create(240, 320);
  CheckAnimation(picture, screen);
  CheckFont(picture, screen);
  // The animation and font are gone by now, but screen is still alive, so equal counts also
  // require that a live Surface holds no GDI bitmap or context.
  const platform::GdiState after = platform::Gdi();
  Check(after.bitmaps == before.bitmaps && after.contexts == before.contexts,
        "no GDI object left behind");
  return 0;
}
