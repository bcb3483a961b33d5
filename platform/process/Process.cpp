// The Linux process: a steady clock, a real sleep, /proc for our own path,
// and files read only when they are plain files.
#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform::process {

uint32_t Milliseconds() {
  using namespace std::chrono;
  auto since = steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(duration_cast<milliseconds>(since).count());
}

double PreciseMilliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SleepMilliseconds(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// readlink says nothing of a cut: a buffer it fills to the brim may have
// been too small, so it grows until the answer fits with room to spare.
std::string ExecutablePath() {
  for (size_t size = 256; size <= (size_t{1} << 20); size *= 2) {
    std::string path(size, '\0');
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) return {};
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
  }
  return {};
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

std::string Reason(int error) { return error == ENOENT ? "missing" : std::strerror(error); }

std::string TooLarge(size_t maxBytes) {
  return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data,
                     std::string& reason) {
  data.clear();
  // Non-blocking, so opening a FIFO nobody writes to returns at once; the
  // type check then turns it away before any read.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info;
  if (file.fd < 0 || fstat(file.fd, &info) != 0) {
    reason = Reason(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    reason = TooLarge(maxBytes);
    return false;
  }
  // Read to the end rather than trust the size: the file may change under us.
  uint8_t chunk[65536];
  for (;;) {
    ssize_t got = read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    if (data.size() + static_cast<size_t>(got) > maxBytes) {
      reason = TooLarge(maxBytes);
      data.clear();
      return false;
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

void Warn(const std::string& message) { std::fprintf(stderr, "skyfall: %s\n", message.c_str()); }

}  // namespace platform::process
