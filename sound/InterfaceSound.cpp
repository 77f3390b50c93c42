#include "sound/InterfaceSound.h"

#include "core/EngineState.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <string>

namespace
{
// The current sound is kept by name and found in the bank at each use: a
// reloaded or cleared bank deletes its samples, and a kept pointer would
// then stop a freed sample.
std::string g_interfaceSoundName;

const bool kInterfaceSoundReset = AddEngineStateReset([] { g_interfaceSoundName.clear(); });

CSoundSample* CurrentInterfaceSound()
{
  return g_interfaceSoundName.empty() ? nullptr : GetSoundBank().FindSample(g_interfaceSoundName.c_str());
}

void PlayLooping(CSoundSample& sample)
{
  sample.SetLooping(true);
  sample.Play(0);
}
} // namespace

void PlayInterfaceSound(const char* name)
{
  (void)kInterfaceSoundReset;
  CSoundSample* sample = name != nullptr ? GetSoundBank().FindSample(name) : nullptr;
  if (sample == nullptr) {
    return;
  }
  CSoundSample* current = CurrentInterfaceSound();
  if (sample == current) {
    if (!sample->CheckPlaying()) {
      PlayLooping(*sample);
    }
    return;
  }
  PlayLooping(*sample);
  if (current != nullptr) {
    current->Stop();
  }
  g_interfaceSoundName = name;
}

void StopInterfaceSound()
{
  if (CSoundSample* current = CurrentInterfaceSound()) {
    current->Stop();
  }
  g_interfaceSoundName.clear();
}
