#include "app/Log.h"

#include <cstdio>

// The log is the one file the game opens with the C runtime itself, as the
// device's own programs do; everywhere else the fence keeps fopen out.
#undef fopen

namespace {

// Opened by the first write, so a run that never logs leaves the old file.
FILE* logStream = nullptr;

// A failed open drops this write; the next one tries again.
bool OpenLog() {
  if (!logStream) logStream = std::fopen("log.txt", "w");
  return logStream != nullptr;
}

}  // namespace

// Each write goes to the file at once: a run that ends abnormally (killed,
// its display gone) still leaves every line it logged.
void Log(const char* text) {
  if (!OpenLog()) return;
  std::fputs(text, logStream);
  std::fflush(logStream);
}

void LogNumber(int32_t value) {
  char digits[12];  // the sign and ten digits
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  Log(digits);
}

void CloseLog() {
  if (!logStream) return;
  std::fclose(logStream);
  logStream = nullptr;
}
