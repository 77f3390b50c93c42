#pragma once
// Clocks and sleeping of the operating system.

#include <cstdint>

// Monotonic counter in ticks of PlatformCounterFrequency(); never goes back.
// Under a stepped clock it reads the stepped time instead.
std::int64_t PlatformCounter();
// Ticks per second of PlatformCounter(): the counter counts nanoseconds.
std::int64_t PlatformCounterFrequency();
// Milliseconds since an arbitrary start, wrapping at 2^32 like a 32-bit tick count.
std::uint32_t PlatformTickCount();
// Gives the processor away for at least the given time.
void PlatformSleep(std::uint32_t milliseconds);
// The same in microseconds, for waits shorter than a frame's last millisecond.
void PlatformSleepMicroseconds(std::uint32_t microseconds);

// The system's monotonic counter in nanoseconds, stepped clock or not: for
// pacing a stepped run against the wall clock.
std::int64_t PlatformRealCounter();

// A stepped clock makes a run repeatable: time stands still until
// AdvanceSteppedClock moves it on by one step, so every step of the game
// sees the same times and the same tick counts however fast the machine is.
// The clock starts at kSteppedClockStart; a step of 0 returns to the
// system's clock.
inline constexpr std::int64_t kSteppedClockStart = 1000000000;
void UseSteppedClock(std::int64_t stepNanoseconds);
bool IsSteppedClock();
void AdvanceSteppedClock();
