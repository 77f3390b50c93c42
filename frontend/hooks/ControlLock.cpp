#include "frontend/hooks/ControlLock.h"

namespace
{
CControlLock* g_controlLock = nullptr;
} // namespace

void SetControlLock(CControlLock* lock)
{
  g_controlLock = lock;
}

CControlLock* GetControlLock()
{
  return g_controlLock;
}
