// The Windows process as the host backends see it, run under Wine: files
// read only when they are plain files and no larger than asked, at any
// length and in any script, the running program's path in forward
// slashes, and files and streams that end their lines as Linux does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/process.h"

namespace platform::process {
namespace {

constexpr size_t kCap = 1000;

std::filesystem::path Native(const std::string& hostPath) {
  return std::filesystem::u8path(hostPath);
}

void WriteBytes(const std::string& path, size_t count) {
  std::ofstream(Native(path), std::ios::binary) << std::string(count, 'a');
}

TEST(ReadRegularFile, ReadsAPlainFileUpToTheCapAndRefusesAnythingElse) {
  support::TempFolder folder("process-read");
  // Outside Latin-1, and past the 260 characters of a plain Windows path.
  const std::string deep =
      folder.Host("Небесный-камнепад-日本/" + std::string(120, 'a') + "/" + std::string(120, 'b'));
  ASSERT_TRUE(std::filesystem::create_directories(Native(deep)));
  ASSERT_GT(deep.size(), 260u);
  WriteBytes(folder.Host("at-cap"), kCap);
  WriteBytes(folder.Host("over-cap"), kCap + 1);
  WriteBytes(folder.Host("empty"), 0);
  WriteBytes(deep + "/deep", 10);
  ASSERT_TRUE(std::filesystem::create_directory(Native(folder.Host("folder"))));
  // A pipe nobody writes to: a read that waited would never return.
  HANDLE pipe = CreateNamedPipeW(L"\\\\.\\pipe\\skyfall-test-read", PIPE_ACCESS_OUTBOUND,
                                 PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
  struct Case {
    std::string path;
    bool ok;
    size_t bytes;
    const char* reason;
  } cases[] = {
      {folder.Host("at-cap"), true, kCap, ""},
      {folder.Host("empty"), true, 0, ""},
      {deep + "/deep", true, 10, ""},
      {folder.Host("over-cap"), false, 0, "larger than 1000 bytes"},
      {folder.Host("absent"), false, 0, "missing"},
      {folder.Host("absent-folder/file"), false, 0, "missing"},
      {folder.Host("folder"), false, 0, "not a regular file"},
      {"//./pipe/skyfall-test-read", false, 0, "not a regular file"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    std::vector<uint8_t> data = {1, 2, 3};  // what an earlier read left
    Result read = ReadRegularFile(test.path, kCap, data);
    EXPECT_EQ(test.ok, read.ok);
    EXPECT_EQ(test.reason, read.reason);
    EXPECT_EQ(test.bytes, data.size());
  }
  CloseHandle(pipe);
}

TEST(ExecutablePath, NamesTheRunningProgramWithForwardSlashes) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::string::npos, path.find('\\'));
  EXPECT_EQ(".exe", path.substr(path.size() - 4));
  wchar_t running[MAX_PATH];
  ASSERT_NE(0u, GetModuleFileNameW(nullptr, running, MAX_PATH));
  EXPECT_TRUE(std::filesystem::equivalent(Native(path), std::filesystem::path(running)));
}

TEST(BinaryFiles, ALineEndsWithANewlineAloneAsOnLinux) {
  support::TempFolder folder("process-lines");
  const std::string path = folder.Host("lines.txt");
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs("one\ntwo\n", file);
  std::fclose(file);
  EXPECT_EQ("one\ntwo\n", support::ReadFile(path));
}

TEST(LastFailure, GivesTheSystemsWordsWithoutTheFullStop) {
  SetLastError(ERROR_ACCESS_DENIED);
  const std::string words = LastFailure();
  EXPECT_FALSE(words.empty());
  EXPECT_NE('.', words.back());
  EXPECT_NE('\n', words.back());
}

}  // namespace
}  // namespace platform::process
