// One copy per user: finding, raising and replacing the running copy through
// its socket, and refusing folders and callers that are not our own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "InstanceRegistry.h"

namespace platform::desktop {
namespace {

// Checks how copies of the game find and raise each other, by pointing several registries at one
// temporary folder, within one process or across a fork. A copy looks with OtherInstanceExists,
// then either calls Claim or asks with RaiseOtherInstance, and the claiming copy reads that
// request through RaiseRequested. The later tests check which folder PrivateFolder picks, with a
// fixture that puts the environment back.
const uid_t kNobody = 65534;

// A fresh folder of the mode mkdtemp gives: 0700, ours.
class TempFolder {
 public:
  TempFolder() {
    // A writable array, because mkdtemp replaces the X's in place.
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
  // copy adds no terminator; the zeroed address and the byte held back supply it.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(line, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing the descriptor leaves the file that bind made, so the path still exists but refuses
  // connections.
  close(line);
}

TEST(InstanceRegistry, ASecondCopyFindsTheFirstAndAsksItToComeForward) {
  TempFolder folder;
  InstanceRegistry first(folder.path);
  EXPECT_FALSE(first.OtherInstanceExists());
  first.Claim();
  EXPECT_FALSE(first.RaiseRequested());

  InstanceRegistry second(folder.path);
  ASSERT_TRUE(second.OtherInstanceExists());
  second.RaiseOtherInstance();
  EXPECT_TRUE(first.RaiseRequested());
  // Reading a request uses it up: one request gives true once, then false.
  EXPECT_FALSE(first.RaiseRequested());
}

TEST(InstanceRegistry, LookingWithoutAskingRaisesNothing) {
  TempFolder folder;
  InstanceRegistry first(folder.path);
  first.Claim();
  {
    InstanceRegistry looker(folder.path);
    ASSERT_TRUE(looker.OtherInstanceExists());
    // Asked while the looker lives and again after it is gone, so neither its look nor its end may
    // count as a request.
    EXPECT_FALSE(first.RaiseRequested());
  }
  EXPECT_FALSE(first.RaiseRequested());
}

TEST(InstanceRegistry, TheEndOfACopyFreesTheNameAndAStaleSocketIsReplaced) {
  TempFolder folder;
  {
    InstanceRegistry first(folder.path);
    first.Claim();
  }
  EXPECT_FALSE(InstanceRegistry(folder.path).OtherInstanceExists());

  LeaveStaleSocket(folder.path);
  InstanceRegistry next(folder.path);
  EXPECT_FALSE(next.OtherInstanceExists());
  next.Claim();
  // next is still alive here, so finding a copy shows that its claim took the place of the stale
  // file.
  InstanceRegistry later(folder.path);
  EXPECT_TRUE(later.OtherInstanceExists());
}

TEST(InstanceRegistry, WithoutAPrivateFolderEveryCopyRuns) {
  InstanceRegistry first("");
  first.Claim();
  InstanceRegistry second("");
  EXPECT_FALSE(second.OtherInstanceExists());
  // With no folder to meet in, the claim goes unfound and this request must reach nobody.
  second.RaiseOtherInstance();
  EXPECT_FALSE(first.RaiseRequested());
}

TEST(InstanceRegistry, AnotherUserCanNeitherFindNorRaiseOurCopy) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  InstanceRegistry ours(folder.path);
  ours.Claim();
  pid_t child = fork();
  if (child == 0) {
    // Only the child gives up root; the parent keeps its own user and its claim. Exit status 2
    // tells a failed switch from a copy that was found, which is 1.
    if (setuid(kNobody) != 0) _exit(2);
    InstanceRegistry theirs(folder.path);
    bool found = theirs.OtherInstanceExists();
    theirs.RaiseOtherInstance();
    // _exit skips the destructors, so the child does not delete the folder the parent still uses.
    _exit(found ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(ours.RaiseRequested());
}

class PrivateFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime) saved = runtime;
    hadRuntime = runtime != nullptr;
  }
  void TearDown() override {
    if (hadRuntime) {
      setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  static std::string Fallback() { return "/tmp/skyfall-" + std::to_string(geteuid()); }

  std::string saved;
  // Kept apart from saved, so that a variable that was not set is unset again rather than set to
  // an empty value.
  bool hadRuntime = false;
};

TEST_F(PrivateFolderTest, TheRuntimeFolderCountsOnlyWhenItIsOursAlone) {
  TempFolder folder;
  TempFolder open;
  chmod(open.path.c_str(), 0755);
  std::string link = folder.path + "/link";
  // The link leads to a folder that passes by itself, so being a link is the only ground for
  // refusing it.
  ASSERT_EQ(symlink(folder.path.c_str(), link.c_str()), 0);
  struct Case {
    const char* why;
    std::string runtime;
    bool used;
  } cases[] = {
      {"private", folder.path, true},
      {"others may enter", open.path, false},
      {"a link to a private folder", link, false},
      {"relative", "tmp", false},
      {"missing", folder.path + "/none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    EXPECT_EQ(PrivateFolder(), c.used ? c.runtime : Fallback());
  }
}

TEST_F(PrivateFolderTest, TheFallbackIsMadeForUsAloneAndRefusedWhenNot) {
  unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(PrivateFolder(), Fallback());
  struct stat info;
  // lstat looks at the path itself, so a link there would not pass for the folder it leads to.
  ASSERT_EQ(lstat(Fallback().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  if (geteuid() != 0) return;
  // Another user's folder is not ours to put the socket in.
  TempFolder theirs;
  // The mode stays 0700, so the owner is the only thing wrong. Giving a folder away takes root,
  // hence the return above for other users.
  ASSERT_EQ(chown(theirs.path.c_str(), kNobody, kNobody), 0);
  setenv("XDG_RUNTIME_DIR", theirs.path.c_str(), 1);
  EXPECT_EQ(PrivateFolder(), Fallback());
}

}  // namespace
}  // namespace platform::desktop
