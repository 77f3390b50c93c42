#pragma once
// The application base: the fixed-step frame tick that drives every update
// step and every rendered frame, the music state and activation. The layer
// game derives from it, and the game object from the layer game.

#include <cstdint>
#include <string>

class CJScreenWindow;
class CJWindow;
class CLoadingPictures;
class CMusicPlayer;
class CNetSession;

class CGameApplication {
public:
  // Steps and the frame cap in seconds: a tick does nothing below the minimum
  // step, updates in steps of at most the maximum step and never covers more
  // than the maximum frame time.
  CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime);
  virtual ~CGameApplication();

  CGameApplication(const CGameApplication&) = delete;
  CGameApplication& operator=(const CGameApplication&) = delete;

  virtual CNetSession* GetNetSession() { return nullptr; }
  virtual void Preload(CLoadingPictures* loadingPictures);
  // One update step; subclasses do their own work and then call this.
  virtual void Update(float seconds);
  // Subclasses draw first and then call this, which presents the frame.
  virtual void Render();
  virtual void UpdateMusic();
  virtual void ApplyMusicVolume();
  // Called after the frames of a sequence moved; the layer game drops its tile caches.
  virtual void FlushTerrainCaches() {}
  virtual void ResizeFrames() {}
  // True when the state changed.
  virtual bool Activate(bool active);
  virtual bool HandleGameKey(int /*key*/) { return false; }
  virtual float GetGameTime() { return 0.0f; }
  virtual void PrintError(const char* /*text*/) {}
  virtual void PrintMessage(const char* /*text*/) {}
  // Opens a window in front of the root window; modal windows take mode 6.
  virtual void SetTopWindow(CJWindow* window, bool modal);
  virtual void Pause() { ++pauseCounter_; }
  virtual void Resume() { --pauseCounter_; }

  // One frame tick at the performance counter's present reading.
  void Tick();
  // The tick at a given counter reading: the clock is injected so that tests
  // can drive it.
  void TickAt(std::int64_t counter, std::int64_t frequency);

  bool IsPaused() const { return pauseCounter_ > 0; }
  CJScreenWindow* GetRootWindow() const { return rootWindow_; }
  // The row of the next debug text line.
  int NextDebugLine() { return debugLineCounter_++; }
  void PlayMusic(const char* name);
  void PlayMusicTrack(int index);
  void FadeToMusicTrack(float seconds, int index);
  void SetScreenBitDepth(int depth) { settingsBitDepth_ = depth; }

  int GetScreenBitDepthSetting() const { return settingsBitDepth_; }
  unsigned GetUpdateCount() const { return updateCounter_; }
  unsigned GetRenderCount() const { return renderCounter_; }
  double GetGameClock() const { return gameClock_; }
  float GetLeftover() const { return leftover_; }
  bool IsActive() const { return active_; }
  int GetMusicVolume() const { return musicVolume_; }
  void SetMusicVolume(int volume) { musicVolume_ = volume; }
  bool IsMusicOn() const { return musicOn_; }
  bool IsFading() const { return fading_; }
  const std::string& GetPendingTrack() const { return pendingTrack_; }
  CMusicPlayer* GetMusicPlayer() const { return musicPlayer_; }
  // Takes ownership of the music player.
  void SetMusicPlayer(CMusicPlayer* player);
  // Takes ownership of the root window.
  void SetRootWindow(CJScreenWindow* window);

private:
  std::string TrackName(int index) const;
  void EndMusicFade();

  int debugLineCounter_ = 0;
  int settingsBitDepth_ = 16;
  int pauseCounter_ = 0;
  CJScreenWindow* rootWindow_ = nullptr;
  unsigned updateCounter_ = 0;
  unsigned renderCounter_ = 0;
  double gameClock_ = 0.0;
  double lastCounterReading_ = 0.0;
  float leftover_ = 0.0f;
  float minimumStep_;
  float maximumStep_;
  float maximumFrameTime_;
  bool active_ = true;
  int musicVolume_ = -800;
  std::string pendingTrack_;
  std::string nextTrack_;
  bool fading_ = false;
  bool musicOn_ = false;
  bool switchAtFadeEnd_ = false;
  float fadeTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  CMusicPlayer* musicPlayer_ = nullptr;
};

// The one application object; null before it is built and after it is gone.
CGameApplication* GetApplication();
