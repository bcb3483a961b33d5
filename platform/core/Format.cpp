// wsprintfW: the conversions the game's texts use, bounded like the device's.
#include <algorithm>
#include <cstdarg>
#include <string>

#include "DeviceState.h"

using namespace platform::core;

namespace {

// The device's wsprintfW writes at most 1024 characters, terminator
// included; it has no buffer size to go by.
constexpr size_t kLimit = 1024;

class Output {
 public:
  explicit Output(LPWSTR buffer) : buffer(buffer) {}
  void Put(wchar_t c) {
    if (length < kLimit - 1) buffer[length++] = c;
  }
  void Put(const std::wstring& text) {
    for (wchar_t c : text) Put(c);
  }
  void Pad(wchar_t c, size_t count) {
    for (size_t i = 0; i < count; ++i) Put(c);
  }
  int Finish() {
    buffer[length] = L'\0';
    return static_cast<int>(length);
  }

 private:
  LPWSTR buffer;
  size_t length = 0;
};

struct Conversion {
  bool zeroPad = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
  wchar_t kind = 0;  // 'd', 's' or '%'; 0 when the text is no conversion
  const wchar_t* next = nullptr;
};

// Digits beyond what fits the output change nothing, so counts saturate.
const wchar_t* ReadCount(const wchar_t* p, size_t& count) {
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    count = std::min(kLimit, count * 10 + static_cast<size_t>(*p - L'0'));
  }
  return p;
}

// Reads what follows a '%': "%", "s", or "[0][width][.precision]d".
Conversion Parse(const wchar_t* p) {
  Conversion c;
  if (*p == L'%' || *p == L's') {
    c.kind = *p;
    c.next = p + 1;
    return c;
  }
  for (; *p == L'0'; ++p) c.zeroPad = true;
  p = ReadCount(p, c.width);
  if (*p == L'.') {
    c.hasPrecision = true;
    p = ReadCount(p + 1, c.precision);
  }
  if (*p == L'd') {
    c.kind = L'd';
    c.next = p + 1;
  }
  return c;
}

void PutNumber(Output& out, const Conversion& c, int value) {
  long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  std::wstring digits = magnitude == 0 && c.hasPrecision && c.precision == 0
                            ? std::wstring()
                            : std::to_wstring(magnitude);
  if (c.hasPrecision && digits.size() < c.precision) {
    digits.insert(0, c.precision - digits.size(), L'0');
  }
  size_t length = digits.size() + (value < 0 ? 1 : 0);
  size_t padding = c.width > length ? c.width - length : 0;
  bool zeros = c.zeroPad && !c.hasPrecision;
  if (!zeros) out.Pad(L' ', padding);
  if (value < 0) out.Put(L'-');
  if (zeros) out.Pad(L'0', padding);
  out.Put(digits);
}

int Format(LPWSTR buffer, LPCWSTR format, va_list arguments) {
  Output out(buffer);
  for (const wchar_t* p = format; *p;) {
    if (*p != L'%') {
      out.Put(*p++);
      continue;
    }
    Conversion c = Parse(p + 1);
    if (c.kind == 0) {
      // Not a conversion of ours: the '%' stands for itself.
      out.Put(*p++);
      continue;
    }
    if (c.kind == L'%') out.Put(L'%');
    if (c.kind == L'd') PutNumber(out, c, va_arg(arguments, int));
    if (c.kind == L's') {
      const wchar_t* text = va_arg(arguments, const wchar_t*);
      out.Put(text ? text : L"(null)");
    }
    p = c.next;
  }
  return out.Finish();
}

}  // namespace

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  int written = 0;
  if (buffer && format) {
    va_list arguments;
    va_start(arguments, format);
    written = Format(buffer, format, arguments);
    va_end(arguments);
  }
  TraceCall("wsprintfW", format, buffer && format ? buffer : nullptr);
  return written;
}
