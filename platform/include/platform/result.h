// How a platform call that can fail went: it succeeded, or it failed with
// the reason, in words for whoever started the game ("missing", "no
// display: ..."). A failure may have no words, and is a failure all the same.
#pragma once

#include <string>
#include <utility>

namespace platform {

struct Result {
  bool ok = true;
  std::string reason;  // why it failed; empty when it did not

  static Result Failure(std::string reason) { return {false, std::move(reason)}; }
};

}  // namespace platform
