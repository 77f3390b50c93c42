/*
 * Reads the high-resolution counter straight from the platform; the tick count goes through a
 * replaceable function pointer first.
 */
#include "core/Timing.h"

#include "core/EngineState.h"
#include "platform/PlatformClock.h"

namespace
{
TickCountSource g_tickCountSource = nullptr;

// Registered during static initialization, so that a replaced source does not outlast an engine
// state reset.
const bool kTickCountSourceResetAdded = AddEngineStateReset([] { g_tickCountSource = nullptr; });
} // namespace

void SetTickCountSource(TickCountSource source)
{
  g_tickCountSource = source;
}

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
  return g_tickCountSource != nullptr ? g_tickCountSource() : PlatformTickCount();
}
