/*
 * Runs one dialog line from ShowLine to hiding. ShowLine sets the voice-over and a display time,
 * and Update, called each step, feeds the voice, waits for it to end and then counts the time
 * down. The voice setting is read anew for every line, and a control lock freezes both voice and
 * countdown.
 */
#include "frontend/DialogWindow.h"

#include "core/FileHandle.h"
#include "core/SettingsFile.h"
#include "frontend/ControlLock.h"
#include "sound/SoundDecoder.h"
#include "sound/VoiceOverPlayer.h"

namespace
{
bool VoiceOversOn()
{
  return ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0;
}

bool ControlsLocked()
{
  const CControlLock* lock = GetControlLock();
  return lock != nullptr && lock->AreControlsLocked();
}
} // namespace

CDialogWindow::CDialogWindow()
{
  CJWindow::Show(false);
}

CDialogWindow::~CDialogWindow() = default;

bool CDialogWindow::IsVoicePlaying() const
{
  return m_voice != nullptr && m_voice->IsPlaying();
}

void CDialogWindow::ShowLine(const char* text, int portrait, const char* voicePath)
{
  m_text = text != nullptr ? text : "";
  m_portrait = portrait;
  ++m_shownLines;
  // PlayLine may overwrite the display time, so the line's own 0.25 s must be added after it: with
  // voice-overs off, a 3 s file gives 3.25 s.
  PlayLine(voicePath);
  AddInfoTime(kDialogLineTime);
  Show(true);
}

void CDialogWindow::PlayLine(const char* path)
{
  m_voice.reset();
  m_voicePaused = false;
  if (m_hideAtOnce) {
    m_infoTime = 0.0f;
    return;
  }
  const bool hasPath = path != nullptr && path[0] != '\0';
  if (VoiceOversOn()) {
    m_infoTime = 0.0f;
    if (hasPath) {
      m_voice = std::make_unique<CVoiceOverPlayer>(path);
      m_voice->Play();
    }
    return;
  }
  if (!hasPath) {
    return;
  }
  // Only the length is wanted: the line then stays as long as it would speak.
  if (std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(path, kOpenRead)) {
    m_infoTime = decoder->GetDuration();
  }
}

void CDialogWindow::AddInfoTime(float seconds)
{
  if (!m_hideAtOnce) {
    m_infoTime += seconds;
  }
}

void CDialogWindow::ClearInfoTime()
{
  m_infoTime = 0.0f;
}

void CDialogWindow::Update(float seconds)
{
  CJWindow::Update(seconds);
  if (!IsVisible()) {
    return;
  }
  const bool locked = ControlsLocked();
  if (m_voice != nullptr) {
    if (locked && !m_voicePaused) {
      m_voice->Pause();
      m_voicePaused = true;
    } else if (!locked && m_voicePaused) {
      m_voice->Resume();
      m_voicePaused = false;
    }
    if (m_voice->IsPlaying()) {
      m_voice->Pump();
    }
  }
  if (locked) {
    return;
  }
  if (m_infoTime > 0.0f) {
    // The voice is waited for only while display time remains. At 0 the window hides at once, even
    // over a playing voice, so it is the time added by ShowLine that lets a spoken line finish.
    if (!IsTextComplete() || IsVoicePlaying()) {
      return;
    }
    m_infoTime -= seconds;
    if (m_infoTime > 0.0f) {
      return;
    }
    m_infoTime = 0.0f;
  }
  Show(false);
}

void CDialogWindow::Show(bool visible, bool raise)
{
  CJWindow::Show(visible, raise);
  if (m_voice == nullptr) {
    return;
  }
  if (!visible) {
    m_voice->Stop();
    m_voice.reset();
    m_voicePaused = false;
  } else if (!m_voice->IsPlaying()) {
    // A voice already started by PlayLine is left running, so ShowLine does not start it twice.
    m_voice->Play();
  }
}
