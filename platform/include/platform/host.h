// The host process as backends that run on it see it: its clock, its sleep
// and where its executable lies. The core never calls these; a backend that
// runs on this machine hands them to the core through its own methods.
#pragma once

#include <cstdint>
#include <string>

namespace platform::host {

// Milliseconds of a steady clock, wrapping modulo 2^32.
uint32_t Milliseconds();
// Waits this many milliseconds of real time.
void SleepMilliseconds(uint32_t milliseconds);
// The path of the running executable; empty when the host does not say.
std::string ExecutablePath();

}  // namespace platform::host
