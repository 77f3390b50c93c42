#include "core/ApplicationSound.h"

namespace
{
CApplicationSound* g_registeredSound = nullptr;
}

void SetApplicationSound(CApplicationSound* sound)
{
  g_registeredSound = sound;
}

CApplicationSound& GetApplicationSound()
{
  static CApplicationSound silent;
  return g_registeredSound != nullptr ? *g_registeredSound : silent;
}
