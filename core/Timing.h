#pragma once
// The game clock's source: the high-resolution counter, read afresh each time.

#include <cstdint>

std::int64_t ReadPerformanceCounter();
// Ticks per second of ReadPerformanceCounter(); never 0.
std::int64_t ReadPerformanceFrequency();
// Milliseconds since an arbitrary start; wraps at 2^32.
std::uint32_t GetTickCount();

// Replaces the tick count's source (null restores the platform's), so that
// whatever animates by the tick count draws the same in a headless run.
using TickCountSource = std::uint32_t (*)();
void SetTickCountSource(TickCountSource source);
