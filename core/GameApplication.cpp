#include "core/GameApplication.h"

#include "core/ApplicationShell.h"
#include "core/Timing.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "ui/JWindow.h"
#include "ui/KeyboardState.h"
#include "ui/MouseState.h"

#include <cmath>

namespace {
CGameApplication* application = nullptr;

constexpr int SilentVolume = -3333;
constexpr int ModalPlacement = 6;
}

CGameApplication* GetApplication()
{
  return application;
}

CGameApplication::CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime)
    : m_minimumStep(minimumStep), m_maximumStep(maximumStep), m_maximumFrameTime(maximumFrameTime)
{
  application = this;
}

CGameApplication::~CGameApplication()
{
  delete m_musicPlayer;
  delete m_rootWindow;
  if (application == this) {
    application = nullptr;
  }
}

void CGameApplication::Preload(CLoadingPictures* /*loadingPictures*/)
{
}

void CGameApplication::SetMusicPlayer(CMusicPlayer* player)
{
  delete m_musicPlayer;
  m_musicPlayer = player;
}

void CGameApplication::SetRootWindow(CJScreenWindow* window)
{
  delete m_rootWindow;
  m_rootWindow = window;
}

void CGameApplication::Tick()
{
  TickAt(ReadPerformanceCounter(), ReadPerformanceFrequency());
}

void CGameApplication::TickAt(std::int64_t counter, std::int64_t frequency)
{
  if (frequency <= 0) {
    return; // no usable clock: the game stands still rather than divide by zero
  }
  const double now = static_cast<double>(counter);
  float elapsed = static_cast<float>((now - m_lastCounterReading) / static_cast<double>(frequency) + m_leftover);
  if (elapsed > m_maximumFrameTime) {
    elapsed = m_maximumFrameTime; // a stall is not made up for
  }
  m_lastCounterReading = now;
  if (elapsed < m_minimumStep) {
    m_leftover = elapsed;
    return;
  }
  do {
    if (elapsed > m_maximumStep) {
      Update(m_maximumStep);
      m_gameClock += m_maximumStep;
      elapsed -= m_maximumStep;
    } else {
      Update(elapsed);
      m_gameClock += elapsed;
      elapsed = 0.0f;
    }
  } while (elapsed >= m_minimumStep);
  Render();
  m_leftover = elapsed;
}

void CGameApplication::Update(float seconds)
{
  ++m_updateCounter;
  GetSoundDevice()->NextUpdate();
  if (m_fading) {
    m_fadeElapsed += seconds;
    if (m_fadeElapsed >= m_fadeTime) {
      EndMusicFade();
      UpdateMusic();
    }
  }
  UpdateMusic();
  if (m_rootWindow != nullptr) {
    m_rootWindow->Update(seconds);
  }
}

void CGameApplication::EndMusicFade()
{
  const bool switchTrack = m_switchAtFadeEnd;
  if (switchTrack) {
    if (m_musicPlayer != nullptr) {
      m_musicPlayer->SetVolume(m_musicVolume);
    }
    m_pendingTrack = m_nextTrack;
  }
  m_fadeTime = 0.0f;
  m_fadeElapsed = 0.0f;
  m_fading = false;
  m_switchAtFadeEnd = false;
  m_musicOn = switchTrack;
}

void CGameApplication::Render()
{
  ++m_renderCounter;
  m_debugLineCounter = 0;
}

void CGameApplication::UpdateMusic()
{
  if (m_musicPlayer != nullptr) {
    m_musicPlayer->Pump();
    int volume = m_musicVolume;
    if (m_fadeTime != 0.0f) {
      volume += static_cast<int>(std::lround(m_fadeElapsed / m_fadeTime * static_cast<float>(SilentVolume)));
    }
    if (m_musicOn && volume > SilentVolume) {
      if (!m_musicPlayer->IsPlaying()) {
        m_musicPlayer->SetVolume(volume);
        m_musicPlayer->PlayTrack(m_pendingTrack.empty() ? nullptr : m_pendingTrack.c_str());
        m_pendingTrack.clear();
        if (!m_musicPlayer->IsPlaying()) {
          m_musicVolume = SilentVolume; // silent until the volume is set again
        }
      } else if (!m_pendingTrack.empty()) {
        m_musicPlayer->PlayTrack(m_pendingTrack.c_str());
        m_pendingTrack.clear();
      }
      if (m_musicPlayer->GetVolume() != volume) {
        m_musicPlayer->SetVolume(volume);
      }
    } else if (m_musicPlayer->IsPlaying()) {
      m_musicPlayer->WaitUntilStopped();
    }
  }
  PumpMessages();
}

void CGameApplication::ApplyMusicVolume()
{
  if (m_musicPlayer != nullptr) {
    m_musicPlayer->SetVolume(m_musicVolume);
  }
  UpdateMusic();
}

bool CGameApplication::Activate(bool active)
{
  if (active == m_active) {
    return false;
  }
  GetKeyboardState().Clear(true);
  CSoundDevice* sound = GetSoundDevice();
  if (active) {
    sound->SavePrimaryVolume();
    sound->RestoreVolume();
    GetMouseState().ReleaseSystemCursor();
  } else {
    sound->ApplyVolume();
    GetMouseState().ForceSystemCursor();
  }
  m_active = active;
  return true;
}

void CGameApplication::SetTopWindow(CJWindow* window, bool modal)
{
  if (m_rootWindow != nullptr) {
    m_rootWindow->OpenSibling(window, modal ? ModalPlacement : 0);
  }
}

std::string CGameApplication::TrackName(int index) const
{
  return m_musicPlayer != nullptr ? m_musicPlayer->GetTrackList().GetName(index) : std::string();
}

void CGameApplication::PlayMusic(const char* name)
{
  m_pendingTrack = name != nullptr ? name : "";
  m_fadeTime = 0.0f;
  m_fadeElapsed = 0.0f;
  m_fading = false;
  m_switchAtFadeEnd = false;
  m_musicOn = true;
  UpdateMusic();
}

void CGameApplication::PlayMusicTrack(int index)
{
  PlayMusic(TrackName(index).c_str());
}

void CGameApplication::FadeToMusicTrack(float seconds, int index)
{
  m_nextTrack = TrackName(index);
  m_fadeTime = seconds;
  m_fadeElapsed = 0.0f;
  m_fading = true;
  m_musicOn = true;
  m_switchAtFadeEnd = true;
  UpdateMusic();
}
