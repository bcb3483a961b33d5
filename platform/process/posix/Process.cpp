// The Linux process (and the web's, whose C library is POSIX too): a steady
// clock, a real sleep, /proc for our own path, files read only when they
// are plain files, and whole lines on stderr.
#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "../FileReasons.h"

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

std::string Reason(int error) { return error == ENOENT ? kMissing : std::strerror(error); }

}  // namespace

std::string LastFailure() { return std::strerror(errno); }

Result ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
  data.clear();
  // Non-blocking, so opening a FIFO nobody writes to returns at once; the
  // type check then turns it away before any read.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info;
  if (file.fd < 0 || fstat(file.fd, &info) != 0) return Result::Failure(Reason(errno));
  if (!S_ISREG(info.st_mode)) return Result::Failure(kNotRegular);
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return Result::Failure(TooLarge(maxBytes));
  // Read to the end rather than trust the size: the file may change under us.
  uint8_t chunk[65536];
  for (;;) {
    ssize_t got = read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      data.clear();
      return Result::Failure(LastFailure());
    }
    if (got == 0) return {};
    if (data.size() + static_cast<size_t>(got) > maxBytes) {
      data.clear();
      return Result::Failure(TooLarge(maxBytes));
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

std::string WholePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::string folder(256, '\0');
  while (!getcwd(folder.data(), folder.size())) {
    if (errno != ERANGE) return path;
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder + (folder.back() == '/' ? "" : "/") + path;
}

void EnterFilesFolder(const std::string&, const std::string&) {}

void WriteLine(const std::string& line) {
  // The whole line in one write where the system takes it, so that lines
  // said together never mix.
  for (size_t done = 0; done < line.size();) {
    ssize_t wrote = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace platform::process
