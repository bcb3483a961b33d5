// What the one-copy registry does the same on every host; how it takes the
// lock and asks the running copy is the host's (posix/, windows/).
#include "CopyRegistry.h"

#include "platform/process.h"

namespace platform::desktop {

CopyClaim CopyRegistry::Claim() {
  if (lock < 0 && claim.outcome == CopyClaim::kClaimed) claim = TakeLock();
  return claim;
}

void CopyRegistry::RaiseOtherCopy() {
  if (claim.outcome != CopyClaim::kHeldByOther) return;
  process::Warn(AskToComeForward() ? "already running; raised the other window"
                                   : "already running; could not reach it");
}

}  // namespace platform::desktop
