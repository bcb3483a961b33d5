/*
 * Builds reference pictures in memory and counts the pixels in which two pictures differ. The
 * picture functions share one path: switch on a simulated device, draw artwork loaded through it
 * onto a 240 by 320 frame, and copy the frame's pixels into a Picture, which owns them and so
 * outlives the device. The comparison needs no device and works on any two Pictures, drawn here or
 * read from a screenshot.
 */
#include "Pictures.h"

#include "DeviceTest.h"
#include "app/ResourcePath.h"
#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "platform/core.h"
#include "ui/GameOverScreen.h"
#include "ui/MessageScreen.h"
#include "ui/PopupMenu.h"

namespace scenario {

namespace {

// The glyph orders of the two font strips.
const wchar_t kSmallFont[] =
    L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!?\"'#$%&()[]{}_.,;:<>/"
    L"*-+\\@|";
const wchar_t kBigFont[] = L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The artwork is read through the device, so a device must be on.
struct Device {
  // The destructor takes out whichever backend is installed, so only one Device may live at a
  // time. Each picture function declares it first: locals are destroyed in reverse order, so the
  // frame and other local surfaces are gone before the backend is.
  Device() { support::InstallSimulator(platform::sim::Options(), support::Tracing::Off); }
  ~Device() { platform::InstallBackend(nullptr); }
};

Picture FromSurface(const Surface& surface) {
  Picture picture;
  picture.width = surface.width;
  picture.height = surface.height;
  // Picture::At finds a pixel at y * width + x, so this flat copy relies on the surface's rows
  // following each other without padding.
  picture.pixels.assign(surface.pixels, surface.pixels + surface.pixelCount);
  return picture;
}

BitmapFont LoadFont(const wchar_t* name, const wchar_t* characters) {
  BitmapFont font;
  font.Load(ResourcePath(name).c_str(), characters);
  font.SetColorKey(MakeColor(255, 0, 255));
  return font;
}

Surface LoadImage(const wchar_t* name) {
  Surface image;
  image.Load(ResourcePath(name).c_str());
  image.SetColorKey(MakeColor(255, 0, 255));
  return image;
}

Surface Frame() {
  Surface frame;
  frame.Create(240, 320);
  return frame;
}

}  // namespace

Picture MainMenuPicture(const std::vector<std::wstring>& rows, int slideOffset) {
  Device device;
  Surface frame = Frame();
  Surface background;
  background.Load(ResourcePath(L"menu.jpg").c_str());
  background.Blit(frame, 0, 0);
  PopupMenu menu;
  menu.SetAppearance(LoadFont(L"font_big.png", kBigFont), LoadImage(L"menu_left.png"),
                     LoadImage(L"menu_right.png"));
  menu.Open(nullptr);
  for (const std::wstring& row : rows) menu.AddItem(row);
  // A negative offset puts the menu straight into its shown state. Zero or more keeps the state
  // that Open left and only places the halves, so no time has to pass to reach a given moment of
  // the slide.
  if (slideOffset < 0) {
    menu.state = PopupMenu::Shown;
  } else {
    menu.offset = slideOffset;
  }
  menu.Draw(frame);
  return FromSurface(frame);
}

Picture MessagePicture(const std::wstring& message) {
  Device device;
  Surface frame = Frame();
  MessageScreen screen;
  screen.textFont = LoadFont(L"font.png", kSmallFont);
  screen.message = message;
  screen.Draw(frame);
  return FromSurface(frame);
}

Picture GameOverPicture() {
  Device device;
  Surface frame = Frame();
  GameOverScreen screen;
  screen.textFont = LoadFont(L"font.png", kSmallFont);
  screen.Draw(frame);
  return FromSurface(frame);
}

Picture BackgroundPicture(const std::wstring& text, int x, int y) {
  Device device;
  Surface frame = Frame();
  Surface background;
  background.Load(ResourcePath(L"bg.jpg").c_str());
  background.Blit(frame, 0, 0);
  DrawText(frame, LoadFont(L"font.png", kSmallFont), text.c_str(), x, y, AlignCenter);
  return FromSurface(frame);
}

Picture ShopPicture() {
  Device device;
  Surface frame = Frame();
  Surface background;
  background.Load(ResourcePath(L"shop.png").c_str());
  background.Blit(frame, 0, 0);
  return FromSurface(frame);
}

int Differences(const Picture& a, const Picture& b, const Region& region) {
  if (a.width != b.width || a.height != b.height) return region.x1 * region.y1;
  int count = 0;
  // At does not check its coordinates, so the region must lie inside the pictures. Each unequal
  // pair adds one, however far apart the two colours are.
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

int Differences(const Picture& a, const Picture& b) {
  return Differences(a, b, {0, 0, a.width, a.height});
}

}  // namespace scenario
