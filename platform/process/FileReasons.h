// What a failed regular-file read says, in the same words on every host.
#pragma once

#include <cstddef>
#include <string>

namespace platform::process {

constexpr char kMissing[] = "missing";
constexpr char kNotRegular[] = "not a regular file";

inline std::string TooLarge(size_t maxBytes) {
  return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace platform::process
