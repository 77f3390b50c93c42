/*
 * PlatformCounter answers from one of two sources: the system's monotonic clock, or an atomic
 * count that only AdvanceSteppedClock moves on. A nonzero step selects the second, and the tick
 * count follows because it is derived from PlatformCounter.
 */
#include "platform/PlatformClock.h"

#include <atomic>
#include <ctime>

namespace
{
// Atomic: the streamed sounds' timer thread reads the clock too.
std::atomic<std::int64_t> g_stepNanoseconds{0};
std::atomic<std::int64_t> g_steppedNow{kSteppedClockStart};
std::atomic<std::int64_t> g_steps{0};
} // namespace

std::int64_t PlatformRealCounter()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t PlatformCounter()
{
  return IsSteppedClock() ? g_steppedNow.load() : PlatformRealCounter();
}

std::int64_t PlatformCounterFrequency()
{
  return 1000000000;
}

std::uint32_t PlatformTickCount()
{
  // The stepped clock's start of 1000000000 ns reads as 1000 here.
  return static_cast<std::uint32_t>(PlatformCounter() / 1000000);
}

void PlatformSleep(std::uint32_t milliseconds)
{
  timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  // nanosleep writes the time left back into wait, so a sleep interrupted by a signal goes on for
  // the remainder only.
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void PlatformSleepMicroseconds(std::uint32_t microseconds)
{
  timespec wait{static_cast<time_t>(microseconds / 1000000), static_cast<long>(microseconds % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void UseSteppedClock(std::int64_t stepNanoseconds)
{
  g_steppedNow = kSteppedClockStart;
  g_steps = 0;
  // Stored last, so a thread that sees the clock switched on finds the start time already set. A
  // negative step counts as 0.
  g_stepNanoseconds = stepNanoseconds > 0 ? stepNanoseconds : 0;
}

bool IsSteppedClock()
{
  return g_stepNanoseconds.load() != 0;
}

void AdvanceSteppedClock()
{
  if (IsSteppedClock()) {
    g_steppedNow += g_stepNanoseconds.load();
    ++g_steps;
  }
}

std::int64_t GetSteppedClockSteps()
{
  return g_steps.load();
}

void PlatformSleepOrStep(std::uint32_t milliseconds)
{
  if (IsSteppedClock()) {
    AdvanceSteppedClock();
  } else {
    PlatformSleep(milliseconds);
  }
}
