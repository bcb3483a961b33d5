// The start-up log on Linux, where a full disk and a folder of mode 0555
// stop it as well as a folder in its way.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../AppTestSupport.h"
#include "app/Log.h"
#include "platform/process.h"

namespace {

// However the log fails, whoever started the game hears it once, and the
// writes after it go on (and fail) quietly.
TEST_F(AppTest, ALogThatCannotBeWrittenIsSaidOnceOnStderr) {
  struct Case {
    const char* why;
    void (*prepare)();
    const char* reason;
    bool stopsTheSuperuser;
  } cases[] = {
      {"a folder", [] { std::filesystem::create_directory("log.txt"); }, "Is a directory", true},
      {"a full disk", [] { std::filesystem::create_symlink("/dev/full", "log.txt"); },
       "No space left on device", true},
      {"a folder nobody may write in", [] { chmod(".", 0555); }, "Permission denied", false},
  };
  const std::filesystem::path folder = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The superuser may write anywhere: a read-only folder stops only others.
    if (!c.stopsTheSuperuser && geteuid() == 0) continue;
    const std::filesystem::path own = folder / std::to_string(&c - cases);
    std::filesystem::create_directory(own);
    std::filesystem::current_path(own);
    c.prepare();
    testing::internal::CaptureStderr();
    ClaimLog();
    Log("Init");
    LogNumber(7);
    Log("Main loop stopped");
    CloseLog();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              platform::process::Line(std::string("cannot write log.txt: ") + c.reason));
    chmod(".", 0755);
    std::filesystem::current_path(folder);
  }
}

}  // namespace
