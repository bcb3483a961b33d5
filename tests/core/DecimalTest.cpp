// The decimal numbers of scripts, options and replay files: one reading for
// all, strict about everything but leading zeros.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/decimal.h"

namespace {

using platform::Parsed;

TEST(ParseDecimal, ReadsDigitsAloneWithinTheRange) {
  // Named and kept for the whole test, since the table holds only a pointer to its characters.
  const std::string digits300(300, '9');
  // Both bounds belong to the range: 0 and 10 are read within 0 to 10. Form is judged before size,
  // so a huge number with a stray letter is NotANumber, not OutOfRange. "-5" in 0 to 10 is
  // NotANumber too, while "-1" in -5 to -3 is OutOfRange, as that range admits a minus.
  const struct {
    const char* text;
    int64_t low;
    int64_t high;
    Parsed parsed;
    int64_t value;
  } cases[] = {
      {"0", 0, 10, Parsed::Number, 0},
      {"10", 0, 10, Parsed::Number, 10},
      {"007", 0, 10, Parsed::Number, 7},
      {"11", 0, 10, Parsed::OutOfRange, 0},
      {"4", 5, 10, Parsed::OutOfRange, 0},
      {"4294967295", 0, UINT32_MAX, Parsed::Number, UINT32_MAX},
      {"4294967296", 0, UINT32_MAX, Parsed::OutOfRange, 0},
      {"9223372036854775807", 0, INT64_MAX, Parsed::Number, INT64_MAX},
      {"9223372036854775808", 0, INT64_MAX, Parsed::OutOfRange, 0},
      {"18446744073709551616", 0, INT64_MAX, Parsed::OutOfRange, 0},
      {digits300.c_str(), 0, INT64_MAX, Parsed::OutOfRange, 0},
      // A minus only where the range has room for it; never a plus.
      {"-2147483648", INT32_MIN, INT32_MAX, Parsed::Number, INT32_MIN},
      {"-2147483649", INT32_MIN, INT32_MAX, Parsed::OutOfRange, 0},
      {"-9223372036854775808", INT64_MIN, 0, Parsed::Number, INT64_MIN},
      {"-9223372036854775809", INT64_MIN, 0, Parsed::OutOfRange, 0},
      {"-1", -5, -3, Parsed::OutOfRange, 0},
      {"-0", -1, 1, Parsed::Number, 0},
      {"-5", 0, 10, Parsed::NotANumber, 0},
      {"+5", 0, 10, Parsed::NotANumber, 0},
      {"+5", -10, 10, Parsed::NotANumber, 0},
      {"-", -10, 10, Parsed::NotANumber, 0},
      {"--5", -10, 10, Parsed::NotANumber, 0},
      // The whole text and nothing else.
      {"", 0, 10, Parsed::NotANumber, 0},
      {" 5", 0, 10, Parsed::NotANumber, 0},
      {"5 ", 0, 10, Parsed::NotANumber, 0},
      {"5x", 0, 10, Parsed::NotANumber, 0},
      {"1e3", 0, 10000, Parsed::NotANumber, 0},
      {"0x1F", 0, 100, Parsed::NotANumber, 0},
      {"1.0", 0, 10, Parsed::NotANumber, 0},
      {"99999999999999999999x", 0, 10, Parsed::NotANumber, 0},
  };
  for (const auto& c : cases) {
    // Cut to 30 characters, or the 300 nines would fill the failure message.
    SCOPED_TRACE(std::string(c.text).substr(0, 30));
    // A value that no row expects, so that a failed parse which wrote to it, even a zero, is
    // noticed.
    int64_t value = 12345;
    EXPECT_EQ(platform::ParseDecimal(c.text, c.low, c.high, value), c.parsed);
    EXPECT_EQ(value, c.parsed == Parsed::Number ? c.value : 12345) << "set only for a number";
  }
}

}  // namespace
