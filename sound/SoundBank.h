#pragma once
// CSoundBank: the global "Sounds" bank, a named list of sounds whose entry
// index is the sound number. A first version: the list of names only (the
// samples come with the sound subsystem). Until a folder is loaded it holds
// "Error.wav", the sound every default names.

#include "core/NamedList.h"

class CSoundBank : public CDynamicNameList
{
public:
  CSoundBank();
  const char* GetTitle() const override { return "Sounds"; }
};

CSoundBank& GetSoundBank();
// The bank as the list of choices of sound properties.
CNamedList* GetSoundList();
