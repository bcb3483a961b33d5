// The device sees "\dir\file" where the host has "/dir/file".
#include <algorithm>

#include "DeviceState.h"

namespace platform {

std::string ToHostPath(const std::wstring& devicePath) {
  std::string path = core::Narrow(devicePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::wstring ToDevicePath(const std::string& hostPath) {
  std::wstring path = core::Widen(hostPath);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace platform
