#include "sound/SoundBank.h"

CSoundBank::CSoundBank()
{
  Add("Error.wav", nullptr);
}

CSoundBank& GetSoundBank()
{
  static CSoundBank bank;
  return bank;
}

CNamedList* GetSoundList()
{
  return &GetSoundBank();
}
