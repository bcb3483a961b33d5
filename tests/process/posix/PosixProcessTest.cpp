// The Linux process as the host backends see it: files read only when they
// are plain files and no larger than asked, and the path of the running
// program (Windows's own are in tests/windows).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/process.h"

namespace platform::process {
namespace {

constexpr size_t kCap = 1000;

void WriteBytes(const std::string& path, size_t count) {
  std::ofstream(path, std::ios::binary) << std::string(count, 'a');
}

TEST(ReadRegularFile, ReadsAPlainFileUpToTheCapAndRefusesAnythingElse) {
  support::TempFolder folder("process-read");
  WriteBytes(folder.Host("at-cap"), kCap);
  WriteBytes(folder.Host("over-cap"), kCap + 1);
  WriteBytes(folder.Host("empty"), 0);
  ASSERT_EQ(0, mkdir(folder.Host("folder").c_str(), 0700));
  ASSERT_EQ(0, mkfifo(folder.Host("fifo").c_str(), 0600));
  // A plain file whose size the system does not tell (0), over 1000 bytes.
  ASSERT_EQ(0, symlink("/proc/self/status", folder.Host("untold").c_str()));
  struct Case {
    const char* name;
    bool ok;
    size_t bytes;
    const char* reason;
  } cases[] = {
      {"at-cap", true, kCap, ""},
      {"empty", true, 0, ""},
      {"over-cap", false, 0, "larger than 1000 bytes"},
      {"untold", false, 0, "larger than 1000 bytes"},
      {"absent", false, 0, "missing"},
      {"folder", false, 0, "not a regular file"},
      // Nobody writes to it: a read that waited would never return.
      {"fifo", false, 0, "not a regular file"},
      {"at-cap/inside", false, 0, "Not a directory"},  // the system's own words
  };
  // A read that blocks ends the test program within seconds.
  alarm(5);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<uint8_t> data = {1, 2, 3};  // what an earlier read left
    Result read = ReadRegularFile(folder.Host(test.name), kCap, data);
    EXPECT_EQ(test.ok, read.ok);
    EXPECT_EQ(test.reason, read.reason);
    EXPECT_EQ(test.bytes, data.size());
  }
  alarm(0);
}

TEST(ExecutablePath, NamesTheRunningProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ('/', path[0]);
  struct stat named, running;
  ASSERT_EQ(0, stat(path.c_str(), &named));
  ASSERT_EQ(0, stat("/proc/self/exe", &running));
  EXPECT_EQ(running.st_ino, named.st_ino);
  EXPECT_EQ(running.st_dev, named.st_dev);
}

}  // namespace
}  // namespace platform::process
