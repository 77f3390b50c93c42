/*
 * Forwards control to its own stream player and uses m_ducking to pair each DuckOthers with one
 * EndDuck. Play and Resume take the request, Pause and the destructor return it, and Stop and Pump
 * leave it held.
 */
#include "sound/VoiceOverPlayer.h"

#include "sound/SoundDevice.h"
#include "sound/StreamedSoundPlayer.h"

CVoiceOverPlayer::CVoiceOverPlayer(const char* fileName)
    : m_stream(std::make_unique<CStreamedSoundPlayer>()), m_fileName(fileName != nullptr ? fileName : "")
{
}

CVoiceOverPlayer::~CVoiceOverPlayer()
{
  if (m_ducking) {
    GetSoundDevice()->EndDuck();
  }
}

void CVoiceOverPlayer::TakeDuck()
{
  if (!m_ducking) {
    GetSoundDevice()->DuckOthers();
    m_ducking = true;
  }
}

bool CVoiceOverPlayer::Play()
{
  // Taken before the stream starts and kept even when Play returns false.
  TakeDuck();
  return m_stream->Play(m_fileName.GetText());
}

bool CVoiceOverPlayer::IsPlaying() const
{
  return m_stream->IsPlaying();
}

void CVoiceOverPlayer::Pump()
{
  m_stream->Pump();
}

void CVoiceOverPlayer::Stop()
{
  m_stream->Stop();
}

void CVoiceOverPlayer::Pause()
{
  if (m_ducking) {
    GetSoundDevice()->EndDuck();
    m_ducking = false;
  }
  m_stream->Pause();
}

void CVoiceOverPlayer::Resume()
{
  TakeDuck();
  m_stream->Resume();
}
