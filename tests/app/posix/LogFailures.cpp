// A full disk, and a folder of mode 0555, which stops all but the superuser.
#include "../LogFailures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

std::vector<LogFailure> HostLogFailures() {
  std::vector<LogFailure> failures = {
      {"a full disk", [] { std::filesystem::create_symlink("/dev/full", "log.txt"); },
       "No space left on device", nullptr},
  };
  if (geteuid() != 0) {
    failures.push_back({"a folder nobody may write in", [] { chmod(".", 0555); },
                        "Permission denied", [] { chmod(".", 0755); }});
  }
  return failures;
}
