// One copy of the game per user. The running copy listens on a UNIX-domain
// socket in a folder only its user can enter; a later copy connects, makes
// sure the listener is the same user, asks it to come forward and ends.
// Both ends check the other's user id, so another user's process can neither
// stand in for our game (and keep it from starting) nor raise its window.
#pragma once

#include <string>
#include <vector>

namespace platform::desktop {

// The user's private folder for the socket: $XDG_RUNTIME_DIR, or else
// /tmp/skyfall-<uid>, made if missing. Either one counts only when it is a
// real folder (not a link) owned by us that nobody else may enter; empty
// when neither is, and the game then runs without the one-copy rule.
std::string PrivateFolder();

class InstanceRegistry {
 public:
  // The socket lives in this folder; an empty folder disables the registry.
  explicit InstanceRegistry(const std::string& folder);
  ~InstanceRegistry();
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;

  // Whether a copy of the same user listens (and keeps the line to it).
  bool OtherInstanceExists();
  // Asks that copy to bring its window forward.
  void RaiseOtherInstance();
  // Starts listening, replacing a socket left behind by a copy that died.
  void Claim();
  // Whether a copy of the same user has asked us to come forward since the
  // last call. Never waits.
  bool RaiseRequested();

 private:
  int Connect() const;
  void AcceptWaiting();

  std::string path;        // the socket; empty without a private folder
  int listener = -1;       // ours, once claimed
  int other = -1;          // the line to the running copy
  std::vector<int> callers;  // accepted, request not read yet
};

}  // namespace platform::desktop
