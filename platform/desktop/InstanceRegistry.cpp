#include "InstanceRegistry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::desktop {

namespace {

constexpr char kSocketName[] = "skyfall.sock";
// The one request there is.
constexpr char kRaise = 'R';
// Callers of our own user that have not spoken yet; more are turned away, so
// a stuck client cannot make us hold sockets without end.
constexpr size_t kMaxCallers = 8;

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

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// A connected socket, or -1 with errno telling why not. Never waits: a
// listener whose backlog is full counts as not reachable.
int ConnectTo(const std::string& path) {
  int line = NewSocket();
  if (line < 0) return -1;
  sockaddr_un address = Address(path);
  if (connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return line;
  int why = errno;
  close(line);
  errno = why;
  return -1;
}

bool Bind(int socket, const std::string& path) {
  sockaddr_un address = Address(path);
  return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// A socket nobody listens on any more (its copy died) is ours to remove; a
// live one, or anything that is not our own socket, is left alone.
bool RemoveStale(const std::string& path) {
  int line = ConnectTo(path);
  if (line >= 0) {
    close(line);
    return false;
  }
  if (errno != ECONNREFUSED) return false;
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == geteuid() && unlink(path.c_str()) == 0;
}

}  // namespace

std::string PrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && IsPrivate(runtime)) return runtime;
  std::string fallback = "/tmp/skyfall-" + std::to_string(geteuid());
  // Made with no access for others; if it already exists, whoever made it,
  // the check below decides.
  mkdir(fallback.c_str(), 0700);
  return IsPrivate(fallback) ? fallback : std::string();
}

InstanceRegistry::InstanceRegistry(const std::string& folder) {
  std::string socketPath = folder + "/" + kSocketName;
  if (!folder.empty() && socketPath.size() < sizeof(sockaddr_un::sun_path)) path = socketPath;
}

InstanceRegistry::~InstanceRegistry() {
  for (int caller : callers) close(caller);
  if (other >= 0) close(other);
  if (listener >= 0) {
    unlink(path.c_str());
    close(listener);
  }
}

bool InstanceRegistry::OtherInstanceExists() {
  if (other >= 0) return true;
  if (path.empty()) return false;
  int line = ConnectTo(path);
  if (line < 0) return false;
  if (!SameUser(line)) {
    close(line);
    return false;
  }
  other = line;
  return true;
}

void InstanceRegistry::RaiseOtherInstance() {
  if (other < 0) return;
  send(other, &kRaise, 1, MSG_NOSIGNAL);
  close(other);
  other = -1;
}

void InstanceRegistry::Claim() {
  if (path.empty() || listener >= 0) return;
  int socket = NewSocket();
  if (socket < 0) return;
  bool bound = Bind(socket, path) || (errno == EADDRINUSE && RemoveStale(path) && Bind(socket, path));
  if (bound && listen(socket, static_cast<int>(kMaxCallers)) == 0) {
    listener = socket;
  } else {
    close(socket);
  }
}

void InstanceRegistry::AcceptWaiting() {
  for (;;) {
    int caller = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (caller < 0) return;
    if (SameUser(caller) && callers.size() < kMaxCallers) {
      callers.push_back(caller);
    } else {
      close(caller);
    }
  }
}

bool InstanceRegistry::RaiseRequested() {
  if (listener < 0) return false;
  AcceptWaiting();
  bool raise = false;
  for (auto caller = callers.begin(); caller != callers.end();) {
    char request = 0;
    ssize_t got = recv(*caller, &request, 1, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      ++caller;
      continue;
    }
    raise = raise || (got == 1 && request == kRaise);
    close(*caller);
    caller = callers.erase(caller);
  }
  return raise;
}

}  // namespace platform::desktop
