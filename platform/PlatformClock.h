#pragma once
// Clocks and sleeping of the operating system.

#include <cstdint>

// Monotonic counter in ticks of PlatformCounterFrequency(); never goes back.
std::int64_t PlatformCounter();
// Ticks per second of PlatformCounter(): the counter counts nanoseconds.
std::int64_t PlatformCounterFrequency();
// Milliseconds since an arbitrary start, wrapping at 2^32 like a 32-bit tick count.
std::uint32_t PlatformTickCount();
// Gives the processor away for at least the given time.
void PlatformSleep(std::uint32_t milliseconds);
// The same in microseconds, for waits shorter than a frame's last millisecond.
void PlatformSleepMicroseconds(std::uint32_t microseconds);
