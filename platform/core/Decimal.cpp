#include "platform/decimal.h"

namespace platform {

Parsed ParseDecimal(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const bool negative = low < 0 && !text.empty() && text[0] == '-';
  const size_t first = negative ? 1 : 0;
  if (text.size() == first) return Parsed::NotANumber;
  // Counted past 2^63 no further than one step: anything beyond is out of
  // every range, however many digits follow.
  constexpr uint64_t kBeyond = (uint64_t{1} << 63) + 1;
  uint64_t magnitude = 0;
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return Parsed::NotANumber;
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    magnitude = magnitude > (kBeyond - digit) / 10 ? kBeyond : magnitude * 10 + digit;
  }
  if (magnitude > (negative ? kBeyond - 1 : kBeyond - 2)) return Parsed::OutOfRange;
  const int64_t number =
      negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  if (number < low || number > high) return Parsed::OutOfRange;
  value = number;
  return Parsed::Number;
}

}  // namespace platform
