#include "graphics/ProcessorFeatures.h"

#include "core/EngineState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
bool g_computed = false;
bool g_cachedAnswer = false;
bool g_overridden = false;
bool g_overrideAnswer = false;

bool QueryProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
    return false;
  }
  // The routines are written with SSE2 intrinsics: require both the MMX bit
  // (23) and the SSE2 bit (26) of the feature flags.
  return (edx & (1u << 23)) != 0 && (edx & (1u << 26)) != 0;
#else
  return false;
#endif
}
} // namespace

bool HasMmx()
{
  if (g_overridden) {
    return g_overrideAnswer;
  }
  if (!g_computed) {
    g_cachedAnswer = QueryProcessor();
    g_computed = true;
  }
  return g_cachedAnswer;
}

void OverrideHasMmx(bool hasMmx)
{
  g_overridden = true;
  g_overrideAnswer = hasMmx;
}

void ResetHasMmxOverride()
{
  g_overridden = false;
}

namespace
{
const bool kMmxOverrideResetAdded = AddEngineStateReset(&ResetHasMmxOverride);
} // namespace
