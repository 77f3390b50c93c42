#include "net/LastCreatedPart.h"

#include "core/EngineState.h"

#include <utility>

namespace
{
CPersistentObject* g_lastCreatedPart = nullptr;
const bool kLastCreatedPartResetAdded = AddEngineStateReset([] { g_lastCreatedPart = nullptr; });
} // namespace

void SetLastCreatedPart(CPersistentObject* part)
{
  g_lastCreatedPart = part;
}

CPersistentObject* TakeLastCreatedPart()
{
  return std::exchange(g_lastCreatedPart, nullptr);
}
