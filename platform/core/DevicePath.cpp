// The device sees "\dir\file" where the host has "/dir/file". A backslash
// inside a host name is an ordinary character there, so on the device it
// becomes the escaped byte 0x5C and never reads as a separator; any other
// host byte the device cannot show travels escaped the same way.
#include <algorithm>

#include "DeviceState.h"

namespace platform {

namespace {

constexpr wchar_t kEscapedBackslash = static_cast<wchar_t>(core::kEscapedByte + '\\');

}  // namespace

std::string ToHostPath(const std::wstring& devicePath) {
  std::wstring path = devicePath;
  std::replace(path.begin(), path.end(), L'\\', L'/');
  std::replace(path.begin(), path.end(), kEscapedBackslash, L'\\');
  return core::Narrow(path);
}

std::wstring ToDevicePath(const std::string& hostPath) {
  std::wstring path = core::Widen(hostPath);
  std::replace(path.begin(), path.end(), L'\\', kEscapedBackslash);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace platform
