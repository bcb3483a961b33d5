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

void Log(const char* text) {
  if (OpenLog()) std::fputs(text, logStream);
}

void LogNumber(int32_t value) {
  if (OpenLog()) std::fprintf(logStream, "%d", static_cast<int>(value));
}

void CloseLog() {
  if (!logStream) return;
  std::fclose(logStream);
  logStream = nullptr;
}
