#include "sound/SoundBank.h"

#include "core/FileList.h"

namespace
{
// Sound properties of lower subsystems find the bank by its title.
const bool kSoundBankRegistered = (GetNamedListRegistry().Add("Sounds", GetSoundList(), 0), true);
} // namespace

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
