#include "sound/SoundDevice.h"

CSoundDevice* GetSoundDevice()
{
  static CSoundDevice device;
  return &device;
}
