/*
 * Holds one unowned pointer to the sound the application drives and the name of the audio back
 * end; a lookup falls back to a shared silent object, so callers need no null test.
 */
#include "core/ApplicationSound.h"

#include "core/EngineState.h"

#include <string>

namespace
{
CApplicationSound* g_registeredSound = nullptr;
std::string g_audioBackEnd = "null";

const bool kAudioBackEndReset = AddEngineStateReset([] { g_audioBackEnd = "null"; });
} // namespace

void SetApplicationSound(CApplicationSound* sound)
{
  g_registeredSound = sound;
}

CApplicationSound& GetApplicationSound()
{
  static CApplicationSound silent;
  return g_registeredSound != nullptr ? *g_registeredSound : silent;
}

bool IsApplicationSoundRegistered()
{
  return g_registeredSound != nullptr;
}

void SetAudioBackEnd(const char* name)
{
  g_audioBackEnd = name != nullptr ? name : "null";
}

const char* GetAudioBackEnd()
{
  return g_audioBackEnd.c_str();
}
