#include "app/Log.h"

#include <cstdio>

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
