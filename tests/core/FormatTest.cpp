// wsprintfW with the formats of the game's texts, and what it makes of the
// rest.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "Calls.h"
#include "DeviceTest.h"

// Calls wsprintfW with real variadic arguments and compares the text, the returned length and the
// recorded trace. The cases go from single conversions to the output limit and null pointers. The
// fixture supplies the device whose trace the last two tests read from its start.
class FormatTest : public support::DeviceTest {};

TEST_F(FormatTest, NumbersAndTexts) {
  // The precision in %2.2d is a minimum of digits, not of characters: 5 becomes 05, -5 becomes -05
  // with the sign on top, and 123 is not cut. The zero flag pads to the whole width instead, so
  // %05d turns -42 into -0042, five characters with the sign.
  struct Case {
    const wchar_t* format;
    int number;
    const wchar_t* expected;
  } cases[] = {
      {L"%d", 0, L"0"},
      {L"%d", 42, L"42"},
      {L"%d$", 1200, L"1200$"},
      {L"$%d", 300, L"$300"},
      {L"0:%d", 9, L"0:9"},
      {L"%2.2d", 5, L"05"},
      {L"%2.2d", 59, L"59"},
      {L"%2.2d", 123, L"123"},
      {L"%d", -7, L"-7"},
      {L"%2.2d", -5, L"-05"},
      {L"%d", INT_MIN, L"-2147483648"},
      {L"%d", INT_MAX, L"2147483647"},
      {L"%5d", 42, L"   42"},
      {L"%05d", -42, L"-0042"},
      {L"100%%", 1, L"100%"},
      {L"%x|%d", 3, L"%x|3"},       // unknown conversions stay and take no argument
      {L"%-5d", 4, L"%-5d"},        // so do flags we do not have
      {L"50%", 1, L"50%"},          // a lone '%' at the end
      {L"Score: %d points", 10, L"Score: 10 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    wchar_t buffer[64];
    int written = wsprintfW(buffer, c.format, c.number);
    EXPECT_EQ(std::wstring(c.expected), buffer);
    // The result counts the characters written without the terminator.
    EXPECT_EQ(static_cast<int>(std::wcslen(c.expected)), written);
  }
}

TEST_F(FormatTest, TwoClockFieldsAndAWideText) {
  wchar_t buffer[64];
  EXPECT_EQ(5, wsprintfW(buffer, L"%2.2d:%2.2d", 3, 7));
  EXPECT_EQ(std::wstring(L"03:07"), buffer);
  EXPECT_EQ(12, wsprintfW(buffer, L"%s: %d", L"Level", 12345));
  EXPECT_EQ(std::wstring(L"Level: 12345"), buffer);
  wsprintfW(buffer, L"[%s]", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(std::wstring(L"[(null)]"), buffer);
}

// The device writes at most 1024 characters with the terminator, whatever
// the format asks for.
TEST_F(FormatTest, LongOutputStopsAt1023Characters) {
  std::wstring huge(5000, L'x');
  // Index 1023 takes the terminator, so index 1024 is the first that must keep its '#'.
  std::wstring buffer(2000, L'#');
  EXPECT_EQ(1023, wsprintfW(buffer.data(), L"%s", huge.c_str()));
  EXPECT_EQ(std::wstring(1023, L'x'), buffer.c_str());
  EXPECT_EQ(L'#', buffer[1024]) << "nothing written past the limit";
  // The padding alone fills the output, so the digit 1 never appears.
  EXPECT_EQ(1023, wsprintfW(buffer.data(), L"%99999999999999999999d", 1));
  EXPECT_EQ(std::wstring(1023, L' '), buffer.c_str()) << "the width saturates, not overflows";
}

TEST_F(FormatTest, NullBufferOrFormatWritesNothing) {
  wchar_t buffer[4] = L"abc";
  EXPECT_EQ(0, wsprintfW(nullptr, L"%d", 1));
  EXPECT_EQ(0, wsprintfW(buffer, nullptr));
  EXPECT_EQ(std::wstring(L"abc"), buffer);
  // Refused calls are traced too. A null format prints as 0, and so does the missing result: "%d
  // 0" is the null buffer, "0 0" the null format.
  support::ExpectCallsIgnoringOthers(0, {{"wsprintfW", "%d 0"}, {"wsprintfW", "0 0"}});
}

TEST_F(FormatTest, TraceShowsFormatAndResult) {
  wchar_t buffer[16];
  wsprintfW(buffer, L"%d$", 250);
  support::ExpectCallsIgnoringOthers(0, {{"wsprintfW", "%d$ 250$"}});
}
