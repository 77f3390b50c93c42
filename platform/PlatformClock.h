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
// The step of a game that runs 30 steps a second: 1/30 s rounded up to the
// nanosecond. The game's tick reads the time as a float, and 33,333,334 ns
// reads as 1/30 s itself (0.033333335), the step the game is made for, where
// 33,333,333 ns would read a little under it (every step short, 30 of them
// short of a second). Rounded up, the clock runs 0.67 ns a step ahead of the
// wall: a millisecond in some fourteen hours of play.
inline constexpr std::int64_t kThirtiethSecondNanoseconds = 33333334;
void UseSteppedClock(std::int64_t stepNanoseconds);
bool IsSteppedClock();
void AdvanceSteppedClock();
// The steps the stepped clock has moved on since it started; 0 under the
// system's clock.
std::int64_t GetSteppedClockSteps();
// The pause of a loop that waits for time to pass while it pumps the window
// (the start-up's movies and pictures, a palette fade): it sleeps. A stepped
// clock moves on only when told, so there it moves on by one step instead
// and the wait ends after as many steps as its time takes.
void PlatformSleepOrStep(std::uint32_t milliseconds);
