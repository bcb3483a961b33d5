// The Linux process (and the web's, whose C library is POSIX too): a steady
// clock, a real sleep, /proc for our own path, files read only when they
// are plain files, whole lines on stderr, and other programs forked.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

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

namespace {

// The child's side of a fork: only calls that are safe there, on what the
// parent made ready. A failure sends its errno down `told` before the end;
// a successful exec closes `told` and says nothing.
[[noreturn]] void BecomeChild(const char* program, char* const* argv, const char* folder,
                              const char* out, const char* err, int told) {
  bool ready = chdir(folder) == 0;
  for (auto [name, fd] : {std::pair{out, STDOUT_FILENO}, std::pair{err, STDERR_FILENO}}) {
    int file = ready ? open(*name ? name : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    ready = file >= 0 && dup2(file, fd) >= 0;
    if (file >= 0) close(file);
  }
  if (ready) execv(program, argv);
  const int error = errno;
  while (write(told, &error, sizeof error) < 0 && errno == EINTR) {
  }
  _exit(127);
}

// A shell's number for how a program ended: its exit status, or 128 and
// the signal that ended it.
int Status(int how) { return WIFEXITED(how) ? WEXITSTATUS(how) : 128 + WTERMSIG(how); }

}  // namespace

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder, const std::string& out, const std::string& err) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int told[2];
  if (pipe2(told, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  const int forkError = errno;
  if (pid == 0) {
    BecomeChild(program.c_str(), argv.data(), folder.c_str(), out.c_str(), err.c_str(), told[1]);
  }
  close(told[1]);
  int error = 0;
  ssize_t got;
  while ((got = read(told[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(told[0]);
  if (pid < 0 || got != 0) {
    if (pid > 0) waitpid(pid, nullptr, 0);
    errno = pid < 0 ? forkError : error;
    return;
  }
  started = true;
  handle = pid;
}

Child::~Child() { Kill(); }

std::optional<int> Child::Wait(uint32_t milliseconds) {
  if (!started || status) return status;
  const double until = PreciseMilliseconds() + milliseconds;
  for (;;) {
    int how = 0;
    const pid_t ended = waitpid(static_cast<pid_t>(handle), &how, WNOHANG);
    if (ended < 0 && errno == EINTR) continue;
    if (ended != 0) {
      status = ended > 0 ? Status(how) : -1;
      return status;
    }
    if (PreciseMilliseconds() >= until) return std::nullopt;
    SleepMilliseconds(1);
  }
}

void Child::Kill() {
  if (!started || status) return;
  kill(static_cast<pid_t>(handle), SIGKILL);
  int how = 0;
  while (waitpid(static_cast<pid_t>(handle), &how, 0) < 0 && errno == EINTR) {
  }
  status = Status(how);
}

}  // namespace platform::process
