// Resource paths: the executable's directory plus a bare file name.
#include "AppTestSupport.h"
#include "app/ResourcePath.h"

namespace {

TEST(DirectoryOf, KeepsThePathUpToItsLastBackslash) {
  const struct {
    const wchar_t* path;
    const wchar_t* directory;
  } cases[] = {
      {L"\\Program Files\\Game\\game.exe", L"\\Program Files\\Game\\"},
      {L"\\game.exe", L"\\"},
      {L"a\\b", L"a\\"},
      {L"game.exe", L"\\"},  // no backslash at all: the root
      {L"", L"\\"},          // no path to be had
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.path)));
    EXPECT_EQ(DirectoryOf(c.path), c.directory);
  }
}

// The directory is kept for the whole process: this is the only test of the
// program that asks for a resource path. Its folder is longer than the
// device's 260 characters, so the name is asked for again with more room.
TEST_F(AppTest, ResourcePathReadsALongExecutablePathWholeAndOnce) {
  const std::string folder = "/" + std::string(300, 'd');
  device->SetExecutablePath(folder + "/game.exe");
  const std::wstring directory = L"\\" + std::wstring(300, L'd') + L"\\";
  EXPECT_EQ(ResourcePath(L"font.png"), directory + L"font.png");
  device->SetExecutablePath("/Elsewhere/game.exe");
  EXPECT_EQ(ResourcePath(L"bg.jpg"), directory + L"bg.jpg");
  ExpectCalls(0, {{"GetModuleFileNameW", "0 260"}, {"GetModuleFileNameW", "0 520"}});
}

}  // namespace
