// The start-up log, "log.txt" in the current directory, replaced every run.
#pragma once

#include <cstdint>

void Log(const char* text);
void LogNumber(int32_t value);
void CloseLog();
