#pragma once
// CVoiceOverPlayer: one spoken file streamed while every other sound is
// lowered. The voice holds at most one duck request of the sound device:
// taken when it plays or resumes, kept after its stream ends, given back
// when it is paused or destroyed.

#include "core/RefString.h"

#include <memory>

class CStreamedSoundPlayer;

class CVoiceOverPlayer
{
public:
  explicit CVoiceOverPlayer(const char* fileName);
  ~CVoiceOverPlayer();
  CVoiceOverPlayer(const CVoiceOverPlayer&) = delete;
  CVoiceOverPlayer& operator=(const CVoiceOverPlayer&) = delete;

  // Ducks the other sounds and plays the file from its beginning.
  bool Play();
  bool IsPlaying() const;
  void Pump();
  void Stop();
  void Pause();
  void Resume();

  bool IsDucking() const { return m_ducking; }
  CStreamedSoundPlayer& GetStream() { return *m_stream; }

private:
  void TakeDuck();

  std::unique_ptr<CStreamedSoundPlayer> m_stream;
  CRefString m_fileName;
  bool m_ducking = false;
};
