// The handheld's services, as the game calls them. This header is the whole
// contract the game may use: every declaration says who calls it and what the
// caller relies on. Nothing the game does not call is declared here.
#pragma once

#include <cstdint>

// ---- Types ------------------------------------------------------------------

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef uint16_t ATOM;
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

// Handles are opaque; the core hands out values whose lowest bit is clear.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HMENU__;
typedef HMENU__* HMENU;
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HICON;
typedef HGDIOBJ HCURSOR;
struct HDC__;
typedef HDC__* HDC;

#define TRUE 1
// Empty, unless a host header named it first: x86-64 has one calling
// convention, so its __stdcall changes nothing.
#ifndef WINAPI
#define WINAPI
#endif

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

struct GXDisplayProperties {
  DWORD cxWidth;
  DWORD cyHeight;
  LONG cbxPitch;
  LONG cbyPitch;
  LONG cBPP;
  DWORD ffFormat;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// ---- Constants ----------------------------------------------------------------

// Window messages the main loop acts on.
#define WM_ACTIVATE 6
#define WM_SETFOCUS 7
#define WM_KILLFOCUS 8
#define WM_QUIT 18
#define WM_KEYDOWN 256
#define WM_KEYUP 257
#define WM_MOUSEMOVE 512
#define WM_LBUTTONDOWN 513
#define WM_LBUTTONUP 514
#define WA_INACTIVE 0
#define PM_REMOVE 1

#define CS_VREDRAW 1
#define CS_HREDRAW 2
#define WS_VISIBLE 0x10000000

#define SW_HIDE 0
#define SW_SHOW 5

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define WHITE_BRUSH 0

#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

#define GX_FULLSCREEN 1

#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define SRCCOPY 0xCC0020

#define SND_ASYNC 0x0001
#define SND_FILENAME 0x20000

#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))

// ---- Window system (Application::Init, Application::Run) --------------------

// Window creation: registers "MyClass"; the result is ignored.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
// Window creation: the game's one window; null when no window can be made.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, LPVOID param);
// Window creation: finds another copy's "MyClass"/"MyGame" window, and the
// shell's "HHTaskbar" window (title null); null when there is none.
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
// Window creation: raises another copy's window; the game passes handle | 1.
BOOL SetForegroundWindow(HWND window);
// Window creation and shell restore: shows or hides a window (SW_*).
BOOL ShowWindow(HWND window, int showCommand);
// Window creation: places the window at (0, 0) full screen.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Window creation: the last step before the window is stored.
BOOL UpdateWindow(HWND window);
// Window creation: SM_CXSCREEN and SM_CYSCREEN, the device screen's size.
int GetSystemMetrics(int index);
// Window class registration: the WHITE_BRUSH background.
HGDIOBJ GetStockObject(int object);
// Main loop: takes the next queued message of the thread (PM_REMOVE); false
// when the queue is empty. Never blocks.
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Main loop: called for every message taken; makes no new messages.
BOOL TranslateMessage(const MSG* message);
// Main loop: hands the message to the window procedure (DefWindowProcW).
LRESULT DispatchMessageW(const MSG* message);
// The window procedure of "MyClass": handles nothing.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Main loop: draws and updates only while this is the game's window.
HWND GetForegroundWindow();

// ---- Kernel -------------------------------------------------------------------

// Every timer of the game: milliseconds, wrapping modulo 2^32.
DWORD GetTickCount();
// Main loop: waits when no frame is due.
void Sleep(DWORD milliseconds);
// More milliseconds than this between two frames: the machine slept or the
// host was stopped, and the player saw nothing meanwhile. The main loop
// pauses the game; a real-time host hands the gap over at once instead of
// racing through it, so that the loop sees it. One value, or a stall between
// the two would be raced through or skip the pause.
constexpr DWORD kStalledMs = 1000;
// Display: logged when the game display does not open.
DWORD GetLastError();
// Log: what the game has to say to whoever started it when its log cannot
// say it (the log cannot be written, or is another copy's), a line at a time.
void OutputDebugStringW(LPCWSTR text);
// ResourcePath: the executable's device path ("\dir\game"), asked for once.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// ---- Shell ----------------------------------------------------------------------

// Window creation (42) and shell restore (21): the taskbar, input panel
// button and start icon.
BOOL SHFullScreen(HWND window, DWORD state);
// Surface::Load: decodes a PNG or JPEG file; null when missing or not an image.
HBITMAP SHLoadImageFile(LPCWSTR fileName);

// ---- Game display library (Display, Application) --------------------------------

// Display constructor: 0 when the display cannot be opened.
int GXOpenDisplay(HWND window, DWORD flags);
// Display constructor: a 240 x 320, 16-bit RGB565 display.
GXDisplayProperties GXGetDisplayProperties();
// Display constructor: only logged.
BOOL GXIsDisplayDRAMBuffer();
// Display::BeginDraw: the display memory for this frame; null skips the frame.
void* GXBeginDraw();
// Display::EndDraw: the frame copied into the display memory is shown.
int GXEndDraw();
// Display destructor: also called when the display never opened.
int GXCloseDisplay();
// Application::Init: the hardware keys reach the game's window.
int GXOpenInput();
// Main loop: on losing and regaining the foreground.
int GXSuspend();
int GXResume();

// ---- Graphics device interface (Surface::Load) ----------------------------------

// The size of a loaded bitmap (a BITMAP record, 24 bytes asked for).
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// A 32-bit section whose bits the caller reads; bottom-up for a positive height.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD offset);
// A memory device context; the game asks for two.
HDC CreateCompatibleDC(HDC dc);
// Selects a bitmap into a context; returns the object selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Copies the loaded bitmap into the section (SRCCOPY).
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy,
            DWORD rop);
// Deleting an object or a context that was never created is harmless.
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteDC(HDC dc);

// ---- Sound and text -------------------------------------------------------------

// Game screen: starts "explosion.wav" with SND_FILENAME | SND_ASYNC, cutting
// off a sound still playing. The result is ignored.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);
// Head-up display, shop and result texts: %d (with width, precision, zero
// padding), %s and %%; returns the number of characters written.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);

// ---- Program entry -----------------------------------------------------------------

// Defined by the game; the platform calls it once and exits with its result.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
