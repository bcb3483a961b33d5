// Decimal numbers in the platform's own texts: game-sim's scripts and
// options, and replay files. Written by hand or by us, read strictly.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class Parsed { Number, NotANumber, OutOfRange };

// The whole text as a number within [low, high]: digits, leading zeros
// allowed, after a minus only where the range goes below zero; no plus sign,
// no spaces, nothing after. Digits past every range are still a number, out
// of range. The value is set only for Parsed::Number.
Parsed ParseDecimal(const std::string& text, int64_t low, int64_t high, int64_t& value);

}  // namespace platform
