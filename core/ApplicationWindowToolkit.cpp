/*
 * Keeps one unowned pointer to the registered toolkit and hands out a shared empty object in its
 * place while none is set.
 */
#include "core/ApplicationWindowToolkit.h"

namespace
{
CApplicationWindowToolkit* g_registeredToolkit = nullptr;
}

void SetApplicationWindowToolkit(CApplicationWindowToolkit* toolkit)
{
  g_registeredToolkit = toolkit;
}

CApplicationWindowToolkit& GetApplicationWindowToolkit()
{
  static CApplicationWindowToolkit empty;
  return g_registeredToolkit != nullptr ? *g_registeredToolkit : empty;
}

bool IsApplicationWindowToolkitRegistered()
{
  return g_registeredToolkit != nullptr;
}
