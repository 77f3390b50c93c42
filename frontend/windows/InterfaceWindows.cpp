/*
 * Keeps the one registered CInterfaceWindows pointer; a later call replaces it, and null removes
 * it.
 */
#include "frontend/windows/InterfaceWindows.h"

namespace
{
CInterfaceWindows* g_interfaceWindows = nullptr;
} // namespace

void SetInterfaceWindows(CInterfaceWindows* windows)
{
  g_interfaceWindows = windows;
}

CInterfaceWindows* GetInterfaceWindows()
{
  return g_interfaceWindows;
}
