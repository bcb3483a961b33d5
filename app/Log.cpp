#include "app/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device.h"

// The log is the one file the game opens with the C runtime itself, as the
// device's own programs do; everywhere else the fence keeps fopen out.
#undef fopen

namespace {

// Opened by the first write after the claim, so a run that never logs
// leaves the old file.
FILE* logStream = nullptr;
bool claimed = false;
// Logged before the claim: kept here, since log.txt may be another copy's.
std::string held;
// A log that cannot be written is said once a run, not once a line.
bool failureSaid = false;

// Said through the device, which puts the program's name before it.
void Say(const std::string& text) {
  std::wstring line;
  for (unsigned char c : text) line += static_cast<wchar_t>(c);
  OutputDebugStringW(line.c_str());
}

void SayFailure(int error) {
  if (failureSaid) return;
  failureSaid = true;
  Say(std::string("cannot write log.txt: ") + std::strerror(error));
}

// A failed open drops this write; the next one tries again.
bool OpenLog() {
  if (!logStream) logStream = std::fopen("log.txt", "w");
  if (!logStream) SayFailure(errno);
  return logStream != nullptr;
}

// Each write goes to the file at once: a run that ends abnormally (killed,
// its display gone) still leaves every line it logged.
void Write(const char* text) {
  if (!OpenLog()) return;
  if (std::fputs(text, logStream) < 0 || std::fflush(logStream) != 0) {
    SayFailure(errno);
    std::clearerr(logStream);
  }
}

}  // namespace

void Log(const char* text) {
  if (claimed) {
    Write(text);
  } else {
    held += text;
  }
}

void LogNumber(int32_t value) {
  char digits[12];  // the sign and ten digits
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  Log(digits);
}

void ClaimLog() {
  if (claimed) return;
  claimed = true;
  if (!held.empty()) Write(held.c_str());
  held.clear();
}

// Everything starts afresh: a later run (or a write after this, which the
// game makes none of) holds its text until it claims the log in turn.
void CloseLog() {
  if (!claimed && !held.empty()) {
    Say("log.txt is the running copy's; this copy logged: " + held);
  }
  if (logStream && std::fclose(logStream) != 0) SayFailure(errno);
  logStream = nullptr;
  claimed = false;
  held.clear();
  failureSaid = false;
}
