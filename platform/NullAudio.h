#pragma once
// No sound output: opening fails as when the sound device cannot start.

#include "platform/PlatformAudio.h"

class CNullAudio : public CPlatformAudio
{
public:
  bool Open() override { return false; }
  void Close() override {}
  CAudioMixer* GetMixer() override { return nullptr; }
};
