// One copy per user: finding, raising and replacing the running copy through
// its socket, and refusing folders and callers that are not our own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../CopyRegistryTest.h"
#include "CopyRegistry.h"
#include "platform/process.h"

namespace platform::desktop {
namespace {

const uid_t kNobody = 65534;

// A fresh folder of the mode mkdtemp gives: 0700, ours.
class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/skyfall-registry-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempFolder() { std::system(("rm -rf " + path).c_str()); }
  std::string path;
};

// What a copy that crashed leaves: a bound socket file nobody listens on.
void LeaveStaleSocket(const std::string& folder) {
  int line = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder + "/skyfall.sock";
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(line, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(line);
}

// A caller that connects and never speaks. It never waits to be let in.
int SilentCaller(const std::string& folder) {
  int line = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (folder + "/skyfall.sock").copy(address.sun_path, sizeof address.sun_path - 1);
  EXPECT_EQ(connect(line, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return line;
}

// A caller that connects and asks at once, as a second copy does, without
// waiting for the answer.
int AskingCaller(const std::string& folder) {
  int line = SilentCaller(folder);
  EXPECT_EQ(send(line, "R", 1, MSG_NOSIGNAL), 1);
  return line;
}

// Whether the running copy has let this caller go: its socket reads the end.
bool LetGo(int line) {
  pollfd end = {line, POLLIN, 0};
  char byte;
  return poll(&end, 1, 0) == 1 && recv(line, &byte, 1, MSG_DONTWAIT) == 0;
}

// Callers that connect, say nothing, and connect again as soon as they are
// let go, so the running copy always has a crowd of them waiting.
class ReconnectingCrowd {
 public:
  ReconnectingCrowd(const std::string& folder, int size)
      : lines(size, -1), loop([this, folder] {
          while (!stop) {
            std::vector<pollfd> open;
            for (int& line : lines) {
              if (line < 0) line = Connect(folder);
              if (line >= 0) open.push_back({line, POLLIN, 0});
            }
            poll(open.data(), open.size(), 1);
            for (int& line : lines) {
              char byte;
              if (line >= 0 && recv(line, &byte, 1, MSG_DONTWAIT) == 0) {
                close(line);
                line = -1;
              }
            }
          }
          for (int line : lines) close(line);
        }) {}
  ~ReconnectingCrowd() {
    stop = true;
    loop.join();
  }

 private:
  static int Connect(const std::string& folder) {
    int line = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (folder + "/skyfall.sock").copy(address.sun_path, sizeof address.sun_path - 1);
    if (connect(line, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return line;
    close(line);
    return -1;
  }
  std::atomic<bool> stop{false};
  std::vector<int> lines;
  std::thread loop;
};

TEST(CopyRegistry, ASecondCopyFindsTheFirstAndAsksItToComeForward) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  EXPECT_TRUE(Runs(first));
  Start(first);
  EXPECT_FALSE(first.RaiseRequested());
  {
    RunningCopy running(first);
    EXPECT_EQ(AskToRaise(folder.path), kRaised);
    EXPECT_EQ(running.Stop(), 1);
  }
  EXPECT_FALSE(first.RaiseRequested());
}

// "Raised" only on the running copy's word: a copy that holds the claim but
// does not answer (stopped, stuck, or with no socket) is not said to have
// come forward.
TEST(CopyRegistry, ACopyThatDoesNotAnswerIsNotSaidToBeRaised) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  Start(first);
  EXPECT_EQ(AskToRaise(folder.path), kUnreached);
  unlink((folder.path + "/skyfall.sock").c_str());
  EXPECT_EQ(AskToRaise(folder.path), kUnreached);
  // Something else on the socket, that answers with another byte.
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (folder.path + "/skyfall.sock").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  std::thread other([listener] {
    int caller = accept(listener, nullptr, nullptr);
    char request = 0;
    if (recv(caller, &request, 1, 0) == 1) send(caller, "?", 1, MSG_NOSIGNAL);
    close(caller);
  });
  EXPECT_EQ(AskToRaise(folder.path), kUnreached);
  other.join();
  close(listener);
}

// More callers than the running copy holds, none of them speaking: the
// copy that asks is still heard and answered, and the silent ones are let
// go after a short while.
TEST(CopyRegistry, SilentCallersNeverCrowdOutOneThatAsks) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  Start(first);
  RunningCopy running(first);
  std::vector<int> silent;
  for (int caller = 0; caller < 20; ++caller) silent.push_back(SilentCaller(folder.path));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // all of them taken in
  EXPECT_EQ(AskToRaise(folder.path), kRaised);
  // Each is let go within a second: its socket reads the end.
  for (int line : silent) {
    pollfd end = {line, POLLIN, 0};
    EXPECT_EQ(poll(&end, 1, 1000), 1);
    char byte;
    EXPECT_EQ(recv(line, &byte, 1, MSG_DONTWAIT), 0);
    close(line);
  }
  EXPECT_EQ(running.Stop(), 1);
}

// However many of them there are, a real second copy gets through.
TEST(CopyRegistry, CallersThatReconnectNeverCrowdOutOneThatAsks) {
  for (int crowd : {20, 100, 1000}) {
    SCOPED_TRACE(crowd);
    TempFolder folder;
    CopyRegistry first(folder.path);
    Start(first);
    RunningCopy running(first);
    ReconnectingCrowd callers(folder.path, crowd);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the crowd at its full
    EXPECT_EQ(AskToRaise(folder.path), kRaised);
    EXPECT_EQ(running.Stop(), 1);
  }
}

// One look at the callers: of 20 silent ones the 8 newest are held and the
// rest let go; one that asked before them is heard, not dropped for them.
TEST(CopyRegistry, AtMostEightSilentCallersAreHeldAndNoneThatAskedIsDropped) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  Start(first);
  int asking = AskingCaller(folder.path);
  std::vector<int> silent;
  for (int caller = 0; caller < 20; ++caller) silent.push_back(SilentCaller(folder.path));
  EXPECT_TRUE(first.RaiseRequested());
  char answer = 0;
  EXPECT_EQ(recv(asking, &answer, 1, MSG_DONTWAIT), 1);
  EXPECT_EQ(answer, 'R');
  for (size_t caller = 0; caller < silent.size(); ++caller) {
    EXPECT_EQ(LetGo(silent[caller]), caller < 12) << caller;
    close(silent[caller]);
  }
  close(asking);
}

// A running copy that hangs up without a word (as one that let the caller
// go among silent ones does) is asked once more, and then not said to have
// come forward.
TEST(CopyRegistry, ACopyThatHangsUpIsAskedOnceMoreAndNotSaidToBeRaised) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  ASSERT_TRUE(Runs(first));  // holds the claim; this test answers for it
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  (folder.path + "/skyfall.sock").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  std::atomic<int> calls{0};
  std::thread hangUp([&] {
    for (bool asked = true; asked;) {  // until a caller that says nothing
      int caller = accept(listener, nullptr, nullptr);
      char request;
      asked = recv(caller, &request, 1, 0) == 1;
      calls += asked;
      close(caller);
    }
  });
  EXPECT_EQ(AskToRaise(folder.path), kUnreached);
  close(SilentCaller(folder.path));
  hangUp.join();
  close(listener);
  EXPECT_EQ(calls, 2);
}

TEST(CopyRegistry, LookingWithoutAskingRaisesNothing) {
  TempFolder folder;
  CopyRegistry first(folder.path);
  Start(first);
  {
    CopyRegistry looker(folder.path);
    ASSERT_FALSE(Runs(looker));
    EXPECT_FALSE(first.RaiseRequested());
  }
  EXPECT_FALSE(first.RaiseRequested());
}

TEST(CopyRegistry, TheEndOfACopyFreesTheNameAndAStaleSocketIsReplaced) {
  TempFolder folder;
  {
    CopyRegistry first(folder.path);
    Start(first);
  }
  {
    CopyRegistry fresh(folder.path);
    EXPECT_TRUE(Runs(fresh));
  }

  // As a copy whose display went away leaves it: replaced without a word.
  LeaveStaleSocket(folder.path);
  CopyRegistry next(folder.path);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Runs(next));
  Start(next);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  CopyRegistry later(folder.path);
  EXPECT_FALSE(Runs(later));
}

// The three answers of a claim. Impossible (no folder of our own, a lock
// file that cannot be opened) says why, asks nobody to come forward, and
// stays: no copy runs that cannot know of another.
TEST(CopyRegistry, AClaimIsHeldTakenByAnotherOrImpossibleWithTheReason) {
  TempFolder free;
  TempFolder taken;
  CopyRegistry holder(taken.path);
  Start(holder);
  const struct {
    std::string folder;
    CopyClaim::Outcome outcome;
    std::string reason;  // how it begins
  } rows[] = {
      {free.path, CopyClaim::kClaimed, ""},
      {taken.path, CopyClaim::kHeldByOther, ""},
      {"", CopyClaim::kImpossible, "no private folder for the one-copy lock"},
      {free.path + "/gone", CopyClaim::kImpossible,
       "cannot take the one-copy lock " + free.path + "/gone/skyfall.lock: No such file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    CopyRegistry copy(row.folder);
    testing::internal::CaptureStderr();
    CopyClaim claim = copy.Claim();
    if (claim.outcome != CopyClaim::kHeldByOther) copy.RaiseOtherCopy();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the caller says it";
    EXPECT_EQ(claim.outcome, row.outcome);
    EXPECT_EQ(claim.reason.rfind(row.reason, 0), 0u) << claim.reason;
    EXPECT_EQ(row.reason.empty(), claim.reason.empty()) << claim.reason;
    EXPECT_EQ(copy.Claim().outcome, row.outcome) << "the answer stays";
    copy.Publish();
    EXPECT_FALSE(copy.RaiseRequested());
  }
  EXPECT_FALSE(holder.RaiseRequested());
  // The refused copy's Publish took nothing from the running copy.
  RunningCopy running(holder);
  EXPECT_EQ(AskToRaise(taken.path), kRaised);
  EXPECT_EQ(running.Stop(), 1);
}

// Copies started at the same instant, as separate processes: in every round
// exactly one finds no other and runs, however the start falls.
TEST(CopyRegistry, OfCopiesStartedTogetherExactlyOneRuns) {
  constexpr int kRounds = 20;
  constexpr int kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    int start[2];
    int ran[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(ran), 0);
    pid_t copies[kCopies];
    for (pid_t& copy : copies) {
      copy = fork();
      if (copy == 0) {
        close(start[1]);
        char go;
        if (read(start[0], &go, 1) != 0) _exit(2);  // all released together by the close
        CopyRegistry registry(folder.path);
        if (Runs(registry)) {
          registry.Publish();  // as the game does once its window is open
          if (write(ran[1], "r", 1) != 1) _exit(2);
          usleep(100 * 1000);  // runs a while, as a game would
        }
        _exit(0);
      }
    }
    close(start[0]);
    close(ran[1]);
    close(start[1]);
    for (pid_t copy : copies) waitpid(copy, nullptr, 0);
    char marks[kCopies + 1];
    ssize_t running = read(ran[0], marks, sizeof marks);
    close(ran[0]);
    EXPECT_EQ(running, 1);
  }
}

// Pointed at our folder, another user's copy is refused (it cannot reach
// the lock) and cannot raise ours.
TEST(CopyRegistry, AnotherUserCanNeitherTakeOurClaimNorRaiseOurCopy) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  CopyRegistry ours(folder.path);
  Start(ours);
  pid_t child = fork();
  if (child == 0) {
    if (setuid(kNobody) != 0) _exit(2);
    CopyRegistry theirs(folder.path);
    bool refused = !Runs(theirs);
    theirs.RaiseOtherCopy();
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(ours.RaiseRequested());
  // Even where the socket is open to everyone, another user's request goes
  // unheard.
  chmod(folder.path.c_str(), 0777);
  chmod((folder.path + "/skyfall.sock").c_str(), 0777);
  child = fork();
  if (child == 0) {
    if (setuid(kNobody) != 0) _exit(2);
    _exit(send(SilentCaller(folder.path), "R", 1, MSG_NOSIGNAL) == 1 ? 0 : 1);
  }
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the request was not sent";
  EXPECT_FALSE(ours.RaiseRequested());
}

TEST(PrivateFolder, TheRuntimeFolderCountsOnlyWhenItIsOursAlone) {
  TempFolder folder;
  TempFolder open;
  chmod(open.path.c_str(), 0705);  // others alone, not its group
  TempFolder groupReads;
  chmod(groupReads.path.c_str(), 0750);
  TempFolder groupWrites;
  chmod(groupWrites.path.c_str(), 0770);
  std::string link = folder.path + "/link";
  ASSERT_EQ(symlink(folder.path.c_str(), link.c_str()), 0);
  const std::string fallback = folder.path + "/fallback";
  struct Case {
    const char* why;
    std::string runtime;
    bool used;
  } cases[] = {
      {"private", folder.path, true},
      {"others may enter", open.path, false},
      {"its group may enter", groupReads.path, false},
      {"its group may write", groupWrites.path, false},
      {"a link to a private folder", link, false},
      {"relative", "tmp", false},
      {"missing", folder.path + "/none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(PrivateFolder(c.runtime.c_str(), {fallback}), c.used ? c.runtime : fallback);
  }
  EXPECT_EQ(PrivateFolder(nullptr, {fallback}), fallback);
}

TEST(PrivateFolder, AFallbackIsMadeForUsAloneAndPassedOverWhenNotOurs) {
  TempFolder folder;
  const std::string made = folder.path + "/made";
  ASSERT_EQ(PrivateFolder(nullptr, {made}), made);
  struct stat info;
  ASSERT_EQ(lstat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Someone else's folder where ours should be, as another user can make
  // one in /tmp: the next fallback is used, and without one there is none.
  const std::string theirs = folder.path + "/theirs";
  ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
  } else {
    ASSERT_EQ(chmod(theirs.c_str(), 0777), 0);  // not ours alone
  }
  EXPECT_EQ(PrivateFolder(nullptr, {theirs, made}), made);
  EXPECT_EQ(PrivateFolder(nullptr, {theirs}), "");
  EXPECT_EQ(PrivateFolder(nullptr, {folder.path + "/missing/deeper"}), "");
}

// The environment as the game finds it, put back when this goes.
class Environment {
 public:
  Environment() : runtime(Saved("XDG_RUNTIME_DIR")), home(Saved("HOME")) {}
  ~Environment() {
    Restore("XDG_RUNTIME_DIR", runtime);
    Restore("HOME", home);
  }

 private:
  static std::pair<bool, std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return {value != nullptr, value ? value : ""};
  }
  static void Restore(const char* name, const std::pair<bool, std::string>& saved) {
    if (saved.first) {
      setenv(name, saved.second.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::pair<bool, std::string> runtime;
  std::pair<bool, std::string> home;
};

// The folders the game itself tries, in its order: the runtime folder, then
// /tmp/skyfall-<uid>, then ~/.cache/skyfall once someone else has taken the
// one in /tmp.
TEST(PrivateFolder, TheGameTriesTheRuntimeFolderThenTmpThenTheCache) {
  Environment kept;
  TempFolder runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
  EXPECT_EQ(PrivateFolder(), runtime.path);

  const std::string tmp = "/tmp/skyfall-" + std::to_string(geteuid());
  chmod(runtime.path.c_str(), 0750);
  EXPECT_EQ(PrivateFolder(), tmp);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(PrivateFolder(), tmp);

  if (geteuid() != 0) GTEST_SKIP() << "needs root to be a user whose /tmp folder is taken";
  // A user of our own making, whose folder in /tmp another (we) made first.
  const uid_t user = 100000 + static_cast<uid_t>(getpid() % 50000);
  const std::string taken = "/tmp/skyfall-" + std::to_string(user);
  ASSERT_EQ(mkdir(taken.c_str(), 0700), 0);
  TempFolder home;
  ASSERT_EQ(chown(home.path.c_str(), user, user), 0);
  pid_t child = fork();
  if (child == 0) {
    setenv("HOME", home.path.c_str(), 1);
    if (setgid(user) != 0 || setuid(user) != 0) _exit(2);
    _exit(PrivateFolder() == home.path + "/.cache/skyfall" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  rmdir(taken.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform::desktop
