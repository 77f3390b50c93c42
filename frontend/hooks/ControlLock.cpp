#include "frontend/hooks/ControlLock.h"

#include "core/EngineState.h"

namespace
{
CControlLock* g_controlLock = nullptr;
// No test inherits an object of a game an earlier test made.
const bool kControlLockResetAdded = AddEngineStateReset([] { g_controlLock = nullptr; });
} // namespace

void SetControlLock(CControlLock* lock)
{
  g_controlLock = lock;
}

CControlLock* GetControlLock()
{
  return g_controlLock;
}
