#include "sound/StreamedSoundPlayer.h"

void CStreamedSoundPlayer::SetVolume(int volume)
{
  volume_ = volume;
  pausedSilent_ = volume <= -3000;
}

void CStreamedSoundPlayer::WaitUntilStopped()
{
  playing_ = false;
}
