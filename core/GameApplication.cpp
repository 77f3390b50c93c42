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
    : minimumStep_(minimumStep), maximumStep_(maximumStep), maximumFrameTime_(maximumFrameTime)
{
  application = this;
}

CGameApplication::~CGameApplication()
{
  delete musicPlayer_;
  delete rootWindow_;
  if (application == this) {
    application = nullptr;
  }
}

void CGameApplication::Preload(CLoadingPictures* /*loadingPictures*/)
{
}

void CGameApplication::SetMusicPlayer(CMusicPlayer* player)
{
  delete musicPlayer_;
  musicPlayer_ = player;
}

void CGameApplication::SetRootWindow(CJScreenWindow* window)
{
  delete rootWindow_;
  rootWindow_ = window;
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
  float elapsed = static_cast<float>((now - lastCounterReading_) / static_cast<double>(frequency) + leftover_);
  if (elapsed > maximumFrameTime_) {
    elapsed = maximumFrameTime_; // a stall is not made up for
  }
  lastCounterReading_ = now;
  if (elapsed < minimumStep_) {
    leftover_ = elapsed;
    return;
  }
  do {
    if (elapsed > maximumStep_) {
      Update(maximumStep_);
      gameClock_ += maximumStep_;
      elapsed -= maximumStep_;
    } else {
      Update(elapsed);
      gameClock_ += elapsed;
      elapsed = 0.0f;
    }
  } while (elapsed >= minimumStep_);
  Render();
  leftover_ = elapsed;
}

void CGameApplication::Update(float seconds)
{
  ++updateCounter_;
  GetSoundDevice()->NextUpdate();
  if (fading_) {
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeTime_) {
      EndMusicFade();
      UpdateMusic();
    }
  }
  UpdateMusic();
  if (rootWindow_ != nullptr) {
    rootWindow_->Update(seconds);
  }
}

void CGameApplication::EndMusicFade()
{
  const bool switchTrack = switchAtFadeEnd_;
  if (switchTrack) {
    if (musicPlayer_ != nullptr) {
      musicPlayer_->SetVolume(musicVolume_);
    }
    pendingTrack_ = nextTrack_;
  }
  fadeTime_ = 0.0f;
  fadeElapsed_ = 0.0f;
  fading_ = false;
  switchAtFadeEnd_ = false;
  musicOn_ = switchTrack;
}

void CGameApplication::Render()
{
  ++renderCounter_;
  debugLineCounter_ = 0;
}

void CGameApplication::UpdateMusic()
{
  if (musicPlayer_ != nullptr) {
    musicPlayer_->Pump();
    int volume = musicVolume_;
    if (fadeTime_ != 0.0f) {
      volume += static_cast<int>(std::lround(fadeElapsed_ / fadeTime_ * static_cast<float>(SilentVolume)));
    }
    if (musicOn_ && volume > SilentVolume) {
      if (!musicPlayer_->IsPlaying()) {
        musicPlayer_->SetVolume(volume);
        musicPlayer_->PlayTrack(pendingTrack_.empty() ? nullptr : pendingTrack_.c_str());
        pendingTrack_.clear();
        if (!musicPlayer_->IsPlaying()) {
          musicVolume_ = SilentVolume; // silent until the volume is set again
        }
      } else if (!pendingTrack_.empty()) {
        musicPlayer_->PlayTrack(pendingTrack_.c_str());
        pendingTrack_.clear();
      }
      if (musicPlayer_->GetVolume() != volume) {
        musicPlayer_->SetVolume(volume);
      }
    } else if (musicPlayer_->IsPlaying()) {
      musicPlayer_->WaitUntilStopped();
    }
  }
  PumpMessages();
}

void CGameApplication::ApplyMusicVolume()
{
  if (musicPlayer_ != nullptr) {
    musicPlayer_->SetVolume(musicVolume_);
  }
  UpdateMusic();
}

bool CGameApplication::Activate(bool active)
{
  if (active == active_) {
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
  active_ = active;
  return true;
}

void CGameApplication::SetTopWindow(CJWindow* window, bool modal)
{
  if (rootWindow_ != nullptr) {
    rootWindow_->OpenSibling(window, modal ? ModalPlacement : 0);
  }
}

std::string CGameApplication::TrackName(int index) const
{
  return musicPlayer_ != nullptr ? musicPlayer_->GetTrackList().GetName(index) : std::string();
}

void CGameApplication::PlayMusic(const char* name)
{
  pendingTrack_ = name != nullptr ? name : "";
  fadeTime_ = 0.0f;
  fadeElapsed_ = 0.0f;
  fading_ = false;
  switchAtFadeEnd_ = false;
  musicOn_ = true;
  UpdateMusic();
}

void CGameApplication::PlayMusicTrack(int index)
{
  PlayMusic(TrackName(index).c_str());
}

void CGameApplication::FadeToMusicTrack(float seconds, int index)
{
  nextTrack_ = TrackName(index);
  fadeTime_ = seconds;
  fadeElapsed_ = 0.0f;
  fading_ = true;
  musicOn_ = true;
  switchAtFadeEnd_ = true;
  UpdateMusic();
}
