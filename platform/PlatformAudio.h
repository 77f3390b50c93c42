#pragma once
// The sound output: a software mixer (CAudioMixer) whose mix a back end
// sends somewhere. Back ends: "sdl" (an SDL audio device, also under SDL's
// dummy and disk drivers), "capture" (renders into memory on a manual clock,
// for tests) and "null" (no output: it cannot be opened).

#include <memory>
#include <string>

class CAudioMixer;

class CPlatformAudio
{
public:
  virtual ~CPlatformAudio() = default;

  // Starts the output; false when the sound device cannot start.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // The mixer while open; none otherwise.
  virtual CAudioMixer* GetMixer() = 0;
};

// The back end of that name; none for an unknown name.
std::unique_ptr<CPlatformAudio> CreatePlatformAudio(const std::string& backEnd);
