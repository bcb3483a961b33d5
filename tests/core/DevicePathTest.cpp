// Device paths and the executable's own name.
#include <gtest/gtest.h>

#include <string>

#include "DeviceTest.h"
#include "platform/process.h"

TEST(DevicePathTest, MapsBothWays) {
  struct Case {
    const wchar_t* device;
    const char* host;
  } cases[] = {
      {L"\\", "/"},
      {L"\\home\\me\\game\\bin\\font.png", "/home/me/game/bin/font.png"},
      {L"font.png", "font.png"},
      {L"\\Program Files\\Game\\", "/Program Files/Game/"},
      {L"\\caf\u00e9\\\u6f22\\\U0001F680.png", "/caf\xc3\xa9/\xe6\xbc\xa2/\xf0\x9f\x9a\x80.png"},
      // In UTF-16 its second half, U+DC80, looks like an escaped byte.
      {L"\\\U0001F480", "/\xf0\x9f\x92\x80"},
      {L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(c.host, platform::ToHostPath(c.device));
    EXPECT_EQ(c.device, platform::ToDevicePath(c.host));
  }
}

// Every host name the host allows comes back whole: bytes that are not
// UTF-8 and backslashes inside a name travel escaped, never as separators.
TEST(DevicePathTest, OddHostNamesMapAndBackWithoutLoss) {
  // A byte that cannot travel as text becomes 0xDC00 plus its value: 0xFF gives 0xDCFF, and the
  // backslash 0x5C gives 0xDC5C. The bytes ED B2 80 would decode to 0xDC80 itself; taken as text,
  // they would come back as the single byte 0x80.
  struct Case {
    const char* host;
    const wchar_t* device;
  } cases[] = {
      {"/a\xff" "b\xe6\xbc", L"\\a\xDCFF" L"b\xDCE6\xDCBC"},
      {"/\xc0\xaf", L"\\\xDCC0\xDCAF"},  // an overlong '/' is no separator
      {"/back\\slash/x.png", L"\\back\xDC5Cslash\\x.png"},
      {"/\xed\xb2\x80", L"\\\xDCED\xDCB2\xDC80"},  // an encoded surrogate is not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(c.device, platform::ToDevicePath(c.host));
    EXPECT_EQ(c.host, platform::ToHostPath(c.device));
  }
}

class ModuleFileNameTest : public support::DeviceTest {};

TEST_F(ModuleFileNameTest, TruncatesToTheBufferAndTerminates) {
  device->SetExecutablePath("/dir/game");  // "\dir\game": 9 characters
  struct Case {
    DWORD size;
    DWORD answer;
    const wchar_t* text;
  } cases[] = {
      {1, 1, L""},
      {5, 5, L"\\dir"},
      {9, 9, L"\\dir\\gam"},
      {10, 9, L"\\dir\\game"},
      {260, 9, L"\\dir\\game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::wstring buffer(c.size + 1, L'#');
    // A cut name answers with the buffer size: size 5 holds four characters and the terminator and
    // answers 5. A whole name answers its length without the terminator, so sizes 9 and 10 both
    // give 9 and the text alone tells them apart.
    EXPECT_EQ(c.answer, GetModuleFileNameW(nullptr, buffer.data(), c.size));
    EXPECT_EQ(std::wstring(c.text), buffer.c_str());
    EXPECT_EQ(L'#', buffer[c.size]) << "nothing past the buffer";
  }
}

TEST_F(ModuleFileNameTest, NoBufferOrAStrangeModuleGivesNothing) {
  // The 'x' survives both calls that lack a usable buffer, while an unknown module with a real
  // buffer leaves an empty string.
  wchar_t buffer[8] = L"x";
  EXPECT_EQ(0u, GetModuleFileNameW(nullptr, buffer, 0));
  EXPECT_EQ(0u, GetModuleFileNameW(nullptr, nullptr, 8));
  EXPECT_EQ(L'x', buffer[0]);
  EXPECT_EQ(0u, GetModuleFileNameW(reinterpret_cast<HMODULE>(uintptr_t{0x7FFE}), buffer, 8));
  EXPECT_EQ(L'\0', buffer[0]);
}

TEST_F(ModuleFileNameTest, DefaultIsThisProgram) {
  wchar_t buffer[4096];
  DWORD length = GetModuleFileNameW(platform::ModuleInstance(), buffer, 4096);
  ASSERT_GT(length, 0u);
  std::wstring name(buffer, length);
  EXPECT_EQ(platform::ToDevicePath(platform::process::ExecutablePath()), name);
  EXPECT_NE(std::wstring::npos, name.find(L"skyfall_test_core"));
}
