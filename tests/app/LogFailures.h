// The ways a log.txt cannot be written that one host alone has, each made
// in the working folder by `prepare` and taken back by `undo` (if any), so
// that the folder can go.
#pragma once

#include <vector>

struct LogFailure {
  const char* why;
  void (*prepare)();
  const char* reason;  // the C library's words
  void (*undo)();
};

std::vector<LogFailure> HostLogFailures();
