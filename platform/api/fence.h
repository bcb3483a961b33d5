// Force-included ahead of every source of the game, and of the device core
// beneath it: the host calls they must not make become build errors that say
// what to use instead. The game runs on the device's services alone; its
// clock, sleep, files and randomness come through the device API (and the C
// runtime the device has), so a run repeats exactly on any backend. The core
// gets all of those from its backend.
//
// The C headers the game's own headers bring in come first, so their
// declarations are read before the names below turn into errors; a later
// include of a header that uses those names (<chrono>, <thread>, <ctime>
// functions) fails on the spot.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

#define SKYFALL_FENCE(what) _Pragma(what)

// Time: the device's clock is GetTickCount, and only Sleep waits.
#define time(...) SKYFALL_FENCE("GCC error \"time() is the host's clock: use GetTickCount\"") time
#define clock(...) SKYFALL_FENCE("GCC error \"clock() is the host's clock: use GetTickCount\"") clock
#define clock_gettime(...) \
  SKYFALL_FENCE("GCC error \"clock_gettime() is the host's clock: use GetTickCount\"") clock_gettime
#define gettimeofday(...) \
  SKYFALL_FENCE("GCC error \"gettimeofday() is the host's clock: use GetTickCount\"") gettimeofday
#define steady_clock SKYFALL_FENCE("GCC error \"std::chrono clocks are the host's: use GetTickCount\"")
#define system_clock SKYFALL_FENCE("GCC error \"std::chrono clocks are the host's: use GetTickCount\"")
#define high_resolution_clock \
  SKYFALL_FENCE("GCC error \"std::chrono clocks are the host's: use GetTickCount\"")
#define sleep(...) SKYFALL_FENCE("GCC error \"sleep() waits in host time: use Sleep\"") sleep
#define usleep(...) SKYFALL_FENCE("GCC error \"usleep() waits in host time: use Sleep\"") usleep
#define nanosleep(...) \
  SKYFALL_FENCE("GCC error \"nanosleep() waits in host time: use Sleep\"") nanosleep
#define this_thread SKYFALL_FENCE("GCC error \"std::this_thread waits in host time: use Sleep\"")

// Randomness: one generator, rand(), seeded once from GetTickCount. (Some C
// libraries name rand_r and popen as macros: the fence stands in their place.)
#undef rand_r
#define rand_r(...) \
  SKYFALL_FENCE("GCC error \"rand_r() is a second generator: use rand(), seeded at start-up\"") rand_r

// The environment and other programs are not the device's.
#define getenv(...) \
  SKYFALL_FENCE("GCC error \"getenv(): the game reads no environment; its files lie beside it (ResourcePath)\"") getenv
#define secure_getenv(...) \
  SKYFALL_FENCE("GCC error \"secure_getenv(): the game reads no environment\"") secure_getenv
#define setenv(...) SKYFALL_FENCE("GCC error \"setenv(): the game has no environment\"") setenv
#define system(...) SKYFALL_FENCE("GCC error \"system(): the device runs no other programs\"") system
#undef popen
#define popen(...) SKYFALL_FENCE("GCC error \"popen(): the device runs no other programs\"") popen

// Files: pictures through SHLoadImageFile, sounds through PlaySoundW, paths
// from ResourcePath. The log is the one file the game writes itself, and
// app/Log.cpp lifts this fence for that alone.
#define fopen(...) \
  SKYFALL_FENCE("GCC error \"fopen(): read files through the device (SHLoadImageFile, PlaySoundW)\"") fopen
#define freopen(...) \
  SKYFALL_FENCE("GCC error \"freopen(): read files through the device (SHLoadImageFile, PlaySoundW)\"") freopen
