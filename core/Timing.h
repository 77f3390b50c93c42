#pragma once
// The game clock's source: the high-resolution counter, read afresh each time.

#include <cstdint>

std::int64_t ReadPerformanceCounter();
// Ticks per second of ReadPerformanceCounter(); never 0.
std::int64_t ReadPerformanceFrequency();
// Milliseconds since an arbitrary start; wraps at 2^32.
std::uint32_t GetTickCount();
