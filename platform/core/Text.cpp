// UTF-8 for the host's paths and the trace. A wchar_t of 32 bits holds one
// code point; one of 16 (Windows) holds those beyond U+FFFF as a surrogate
// pair. A host byte that is not part of valid UTF-8 travels as the lone
// surrogate U+DC00 + byte (valid UTF-8 never yields a lone one), so every
// host name maps to device text and back without loss.
#include "DeviceState.h"

namespace platform::core {

namespace {

constexpr bool kPairs = sizeof(wchar_t) == 2;

bool High(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Low(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint32_t>(text[i]);
    // A pair first: its low half may look like an escaped byte.
    if (kPairs && High(c) && i + 1 < text.size() && Low(static_cast<uint32_t>(text[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
    } else if (c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF) {
      out += static_cast<char>(c - kEscapedByte);
      continue;
    } else if (c > 0x10FFFF || High(c) || Low(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// The length of the sequence a lead byte starts and the bits it carries; 0
// for a byte that cannot start one.
int SequenceLength(unsigned char lead, uint32_t& bits) {
  if (lead < 0x80) return bits = lead, 1;
  if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
  if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
  if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
  return 0;
}

}  // namespace

std::wstring Widen(const std::string& text) {
  std::wstring out;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = 0;
    int length = SequenceLength(static_cast<unsigned char>(text[i]), c);
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) c = kEscapedByte + static_cast<unsigned char>(text[i]);
    if (kPairs && c >= 0x10000) {
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      c = 0xDC00 + ((c - 0x10000) & 0x3FF);
    }
    out += static_cast<wchar_t>(c);
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace platform::core
