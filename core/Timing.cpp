#include "core/Timing.h"

#include "platform/PlatformClock.h"

std::int64_t ReadPerformanceCounter()
{
  return PlatformCounter();
}

std::int64_t ReadPerformanceFrequency()
{
  return PlatformCounterFrequency();
}

std::uint32_t GetTickCount()
{
  return PlatformTickCount();
}
