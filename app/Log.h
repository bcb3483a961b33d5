// The start-up log, "log.txt" in the current directory, replaced every run.
#pragma once

#include <cstdint>

void Log(const char* text);
void LogNumber(int32_t value);
// This copy is the one that runs (no other copy holds the game): log.txt is
// its own from now on, and what was logged before goes there first. Until
// then nothing touches the file, which may be a running copy's log.
void ClaimLog();
// Ends the log. A copy that never claimed it (a second copy, refused) says
// what it logged on stderr instead.
void CloseLog();
