#include "sound/StreamedSoundPlayer.h"

void CStreamedSoundPlayer::SetVolume(int volume)
{
  m_volume = volume;
  m_pausedSilent = volume <= -3000;
}

void CStreamedSoundPlayer::WaitUntilStopped()
{
  m_playing = false;
}
