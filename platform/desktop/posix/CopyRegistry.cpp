#include "../CopyRegistry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/process.h"

namespace platform::desktop {

namespace {

constexpr char kLockName[] = "skyfall.lock";
constexpr char kSocketName[] = "skyfall.sock";
// The one request there is, and the running copy's answer once it has come
// forward.
constexpr char kRaise = 'R';
// Callers of our own user that have not spoken yet, at most this many: a
// newcomer takes the place of the one that has waited longest, once that one
// has been read, so callers that never speak cannot crowd out one that does.
constexpr size_t kMaxCallers = 8;
// Callers not yet taken in: more than a crowd of callers that reconnect as
// soon as they are let go can fill, so a real one can always connect. Each
// look takes in at most this many, all of those that were waiting.
constexpr int kWaitingCallers = 2048;
// A real caller speaks as soon as it is connected: one silent this long is
// let go.
constexpr uint32_t kCallerPatienceMs = 500;
// A copy that has just taken the lock listens a moment later; a caller
// tries again for up to half a second.
constexpr int kConnectTries = 50;
constexpr uint32_t kConnectPauseMs = 10;
// The running copy looks for callers a few times a refresh; one that has not
// answered in this time is stopped or stuck.
constexpr int kAnswerWaitMs = 1000;

bool IsPrivate(const std::string& folder) {
  struct stat info;
  return !folder.empty() && folder[0] == '/' && lstat(folder.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool SameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         size == sizeof peer && peer.uid == geteuid();
}

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

enum class Answer { kCameForward, kHungUp, kNone };

// What the running copy answered, in time: a copy that closed the line
// without a word may have let this caller go among silent ones.
Answer Answered(int line) {
  pollfd answer = {line, POLLIN, 0};
  char reply = 0;
  if (poll(&answer, 1, kAnswerWaitMs) != 1) return Answer::kNone;
  ssize_t got = recv(line, &reply, 1, MSG_DONTWAIT);
  if (got == 0) return Answer::kHungUp;
  return got == 1 && reply == kRaise ? Answer::kCameForward : Answer::kNone;
}

// A caller's first byte: asked to come forward (and answered), silent so
// far, or done (it hung up or said something else).
enum class Heard { kAsked, kSilent, kDone };

Heard Hear(int caller) {
  char request = 0;
  ssize_t got = recv(caller, &request, 1, MSG_DONTWAIT);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Heard::kSilent;
  if (got != 1 || request != kRaise) return Heard::kDone;
  send(caller, &kRaise, 1, MSG_NOSIGNAL);
  return Heard::kAsked;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// A connected socket to a listener of our own user, or -1.
int ConnectTo(const std::string& path) {
  int line = NewSocket();
  if (line < 0) return -1;
  sockaddr_un address = Address(path);
  if (connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      SameUser(line)) {
    return line;
  }
  close(line);
  return -1;
}

}  // namespace

std::string PrivateFolder(const char* runtime, const std::vector<std::string>& fallbacks) {
  if (runtime && IsPrivate(runtime)) return runtime;
  for (const std::string& folder : fallbacks) {
    // Made with no access for others; if it already exists, whoever made it,
    // the check decides.
    mkdir(folder.c_str(), 0700);
    if (IsPrivate(folder)) return folder;
  }
  return {};
}

std::string PrivateFolder() {
  std::vector<std::string> fallbacks = {"/tmp/skyfall-" + std::to_string(geteuid())};
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    std::string cache = std::string(home) + "/.cache";
    mkdir(cache.c_str(), 0700);
    fallbacks.push_back(cache + "/skyfall");
  }
  return PrivateFolder(std::getenv("XDG_RUNTIME_DIR"), fallbacks);
}

CopyRegistry::CopyRegistry(const std::string& folder) : folder(folder) {
  std::string path = folder + "/" + kSocketName;
  if (!folder.empty() && path.size() < sizeof(sockaddr_un::sun_path)) socketPath = path;
}

CopyRegistry::~CopyRegistry() {
  for (const Caller& caller : callers) close(caller.line);
  if (listener >= 0) {
    unlink(socketPath.c_str());
    close(listener);
  }
  // The lock file stays: removing it would let a copy that opened it just
  // now lock a file nobody else will ever look at.
  if (lock >= 0) close(lock);
}

// Only the running copy's answer counts: a request that was sent may still
// lie unread in a socket it drops. Dropped unanswered, the caller asks once
// more.
bool CopyRegistry::AskToComeForward() const {
  if (socketPath.empty()) return false;
  bool askedAgain = false;
  for (int attempt = 0; attempt < kConnectTries; ++attempt) {
    int line = ConnectTo(socketPath);
    if (line < 0) {
      process::SleepMilliseconds(kConnectPauseMs);
      continue;
    }
    Answer answer =
        send(line, &kRaise, 1, MSG_NOSIGNAL) == 1 ? Answered(line) : Answer::kHungUp;
    close(line);
    if (answer != Answer::kHungUp || askedAgain) return answer == Answer::kCameForward;
    askedAgain = true;
  }
  return false;
}

void CopyRegistry::Publish() {
  if (lock >= 0 && listener < 0) Listen();
}

// flock is atomic and ends with its holder, however that ends: no stale
// claim is ever left for the next copy to judge.
CopyClaim CopyRegistry::TakeLock() {
  if (folder.empty()) {
    return {CopyClaim::kImpossible,
            "no private folder for the one-copy lock ($XDG_RUNTIME_DIR, /tmp/skyfall-" +
                std::to_string(geteuid()) + ", ~/.cache/skyfall)"};
  }
  std::string path = folder + "/" + kLockName;
  int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (file < 0) {
    return {CopyClaim::kImpossible,
            "cannot take the one-copy lock " + path + ": " + std::strerror(errno)};
  }
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    close(file);
    return {CopyClaim::kHeldByOther, {}};
  }
  lock = file;
  return {};
}

// Only the lock's holder gets here, so a socket file left behind is a dead
// copy's and ours to replace.
void CopyRegistry::Listen() {
  if (socketPath.empty()) return;
  unlink(socketPath.c_str());
  int socket = NewSocket();
  if (socket < 0) return;
  sockaddr_un address = Address(socketPath);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      listen(socket, kWaitingCallers) == 0) {
    listener = socket;
  } else {
    close(socket);
  }
}

// Each newcomer is heard at once; only the silent ones are held. Callers
// let go reconnect at the back of the queue, so one look takes in every
// caller that was waiting when it began.
bool CopyRegistry::AcceptWaiting(uint32_t now) {
  bool raise = false;
  for (int taken = 0; taken < kWaitingCallers; ++taken) {
    int caller = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (caller < 0) break;
    Heard heard = SameUser(caller) ? Hear(caller) : Heard::kDone;
    raise |= heard == Heard::kAsked;
    if (heard != Heard::kSilent) {
      close(caller);
      continue;
    }
    if (callers.size() == kMaxCallers) raise |= LetGoOldest();
    callers.push_back({caller, now});
  }
  return raise;
}

// The caller that has waited longest may have spoken since it was last read.
bool CopyRegistry::LetGoOldest() {
  bool asked = Hear(callers.front().line) == Heard::kAsked;
  close(callers.front().line);
  callers.erase(callers.begin());
  return asked;
}

// One look at every socket first: asked a few hundred times a second, an
// accept with nobody calling would still make (and drop) a socket each time.
bool CopyRegistry::AnythingWaiting() const {
  pollfd sockets[kMaxCallers + 1];
  nfds_t count = 0;
  sockets[count++] = {listener, POLLIN, 0};
  for (const Caller& caller : callers) sockets[count++] = {caller.line, POLLIN, 0};
  return poll(sockets, count, 0) > 0;
}

// Callers that waited past their time are let go even when nothing else
// happens, so they hold no socket for long.
bool CopyRegistry::RaiseRequested() {
  if (listener < 0) return false;
  const uint32_t now = process::Milliseconds();
  bool raise = AnythingWaiting() && AcceptWaiting(now);
  for (auto caller = callers.begin(); caller != callers.end();) {
    Heard heard = Hear(caller->line);
    if (heard == Heard::kSilent && now - caller->since < kCallerPatienceMs) {
      ++caller;
      continue;
    }
    raise |= heard == Heard::kAsked;
    close(caller->line);
    caller = callers.erase(caller);
  }
  return raise;
}

}  // namespace platform::desktop
