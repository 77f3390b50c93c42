#include "net/LastCreatedPart.h"

#include "core/EngineState.h"
#include "core/PersistentObject.h"

#include <utility>

namespace
{
CPersistentObject* g_lastCreatedPart = nullptr;
// A part nobody took belongs to no one else: a damaged packet whose creating
// message is not followed by the message that places the part would
// otherwise leak it.
const bool kLastCreatedPartResetAdded = AddEngineStateReset([] { delete std::exchange(g_lastCreatedPart, nullptr); });
} // namespace

void SetLastCreatedPart(CPersistentObject* part)
{
  if (g_lastCreatedPart != part) {
    delete g_lastCreatedPart;
  }
  g_lastCreatedPart = part;
}

CPersistentObject* TakeLastCreatedPart()
{
  return std::exchange(g_lastCreatedPart, nullptr);
}
