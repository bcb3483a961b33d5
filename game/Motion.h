// Time and straight-line motion shared by asteroids, missiles and the
// satellite.
#pragma once

#include <cstdint>

// Milliseconds from tick since to tick now. Tick counts wrap at 2^32, so the
// difference is taken modulo 2^32 and read as signed: a tick up to 24 days
// ahead of now gives a negative value.
int32_t TicksBetween(uint32_t since, uint32_t now);

// The coordinate reached t ms into a move from start to target that takes
// duration ms: start + (target - start) * t / duration, the division
// truncating, and not limited to the segment. The product is formed in 64
// bits so that very long or negative times (a won Campaign resumed) cannot
// overflow; a result beyond 32 bits is held at the nearest 32-bit value. A
// move with no time to take (duration 0 or less) stands at its target.
int32_t PathPoint(int32_t start, int32_t target, int32_t t, int32_t duration);
