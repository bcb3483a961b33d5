// One copy of the game per user. The running copy holds a lock on a file in
// a folder only its user can enter, taken before it has a window, so of two
// copies started at the same instant exactly one runs. It also listens on a
// UNIX-domain socket beside the lock; a later copy finds the lock held,
// connects, makes sure the listener is the same user, asks it to come
// forward, waits for its answer and ends. Both ends check the other's user id, so another user's
// process can neither stand in for our game nor raise its window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::desktop {

// The user's private folder for the lock: the runtime folder when it is
// ours alone, or else the first of the fallbacks that is (each made, for us
// alone, if missing). A folder counts only when it is a real folder (not a
// link) owned by us that nobody else may enter; empty when none is.
std::string PrivateFolder(const char* runtime, const std::vector<std::string>& fallbacks);
// The same for this process: $XDG_RUNTIME_DIR, else /tmp/skyfall-<uid>,
// else $HOME/.cache/skyfall (someone else may have made the one in /tmp).
std::string PrivateFolder();

class CopyRegistry {
 public:
  // The lock and the socket live in this folder. With an empty folder the
  // one-copy rule cannot be kept: no claim can be had.
  explicit CopyRegistry(const std::string& folder);
  ~CopyRegistry();
  CopyRegistry(const CopyRegistry&) = delete;
  CopyRegistry& operator=(const CopyRegistry&) = delete;

  // Takes the lock unless this copy holds it already: claimed, held by
  // another copy of the same user, or impossible (no private folder, a lock
  // file that cannot be opened) with the reason. The answer stays.
  CopyClaim Claim();
  // Asks the running copy to bring its window forward, and says whether it
  // answered that it did.
  void RaiseOtherCopy();
  // Once claimed: listens for later copies.
  void Publish();
  // Whether a copy of the same user has asked us to come forward since the
  // last call; each such caller is answered that we do. Never waits.
  bool RaiseRequested();

 private:
  CopyClaim TakeLock();
  // Whether the running copy took the request to come forward.
  bool AskToComeForward() const;
  void Listen();
  bool AnythingWaiting() const;
  // Whether a newcomer, or a held caller let go for it, asked to come forward.
  bool AcceptWaiting(uint32_t now);
  bool LetGoOldest();

  struct Caller {
    int line;
    uint32_t since;  // when accepted, host milliseconds
  };

  std::string folder;
  CopyClaim claim;       // claimed until the lock says otherwise; then kept
  std::string socketPath;    // empty when too long for a socket address
  int lock = -1;             // held for as long as this copy runs
  int listener = -1;         // ours, once claimed
  std::vector<Caller> callers;  // accepted, request not read yet, oldest first
};

}  // namespace platform::desktop
