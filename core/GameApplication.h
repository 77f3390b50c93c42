#pragma once
// The application base: the fixed-step frame tick that drives every update
// step and every rendered frame, the music state and activation. The layer
// game derives from it, and the game object from the layer game.

#include <cstdint>
#include <string>

class CApplicationMovies;
class CApplicationMusic;
class CApplicationRootWindow;
class CApplicationScores;
class CApplicationScreen;
class CFont;
class CFrameInterface;
class CIntroPictures;
class CJWindow;
class CLoadingPictures;
class CNetSession;

// What the application's start-up needs besides its steps.
struct SApplicationStartup {
  // Names the settings file ("./<name>.CFG").
  const char* applicationName = "Tavrel";
  // Shows "Interface/<movie>.bmp" for an intro movie that cannot be played; may be null.
  CIntroPictures* loadingPictures = nullptr;
  // A music track to start with, or null.
  const char* startupTrack = nullptr;
  const char* const* introMovieNames = nullptr;
  int introMovieCount = 0;
};

class CGameApplication
{
public:
  // Steps and the frame cap in seconds: a tick does nothing below the minimum
  // step, updates in steps of at most the maximum step and never covers more
  // than the maximum frame time.
  // The application alone, without the start-up: no screen, archives, sound
  // or tables (tools and tests of the tick).
  CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime);
  // The ordered start-up: the "REMOVE" command line, the settings file, the
  // screen and its settings, the archives, sound and music, the intro movies,
  // the start-up track, the math tables, "Local.txt" and the high scores.
  CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime, const SApplicationStartup& startup);
  // Closes an open intro movie, unmounts the archives, deletes the root
  // window, the music player, the high scores and the screen, shuts the sound
  // device down.
  virtual ~CGameApplication();

  CGameApplication(const CGameApplication&) = delete;
  CGameApplication& operator=(const CGameApplication&) = delete;

  virtual CNetSession* GetNetSession() { return nullptr; }
  virtual void Preload(CLoadingPictures* loadingPictures);
  // One update step; subclasses do their own work and then call this.
  virtual void Update(float seconds);
  // Subclasses draw first and then call this, which presents the frame.
  virtual void Render();
  // What Render does for a frame the game did not draw again, as nothing in
  // it changed: it counts as a frame, and only a picture held back or a
  // new window size is presented.
  void RenderUnchanged();
  virtual void UpdateMusic();
  virtual void ApplyMusicVolume();
  // Called after the frames of a sequence moved; the layer game drops its tile caches.
  virtual void FlushTerrainCaches() {}
  virtual void ResizeFrames() {}
  // True when the state changed.
  virtual bool Activate(bool active);
  virtual bool HandleGameKey(int /*key*/) { return false; }
  // The font becomes the toolkit's default font and, unless a debug font is
  // given, the debug font; with an interface frame the root window is made
  // over it (CreateRootWindow), replacing the one there was.
  virtual void SetFonts(CFrameInterface* interfaceFrame, CFont* font, CFont* debugFont);
  virtual float GetGameTime() { return 0.0f; }
  virtual void PrintError(const char* /*text*/) {}
  virtual void PrintMessage(const char* /*text*/) {}
  // The channel for warnings meant for content authors (bad target names,
  // circular runs, stuck loops): the application and the game leave it
  // empty, so nothing is shown; tests override it to read them.
  virtual void DebugMessage(const char* /*text*/) {}
  // Draws the root window, when there is one and it is visible, into its frame.
  virtual void DrawInterface();
  // Draws the interface whole into the target instead of its frame, the
  // windows' state left as it was (the frame loop records it).
  void DrawInterfaceInto(CFrameInterface& target);
  // A new screen without a display mode; null when no graphics are linked.
  virtual CApplicationScreen* CreateScreenFrame();
  // A new root window of the toolkit over the frame with the font as its
  // default font; the application owns it. The game makes its own.
  virtual CApplicationRootWindow* CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font);
  // Opens a window in front of the root window's children: centred (placement
  // mode 6), or where its own rectangle puts it.
  virtual void SetTopWindow(CJWindow* window, bool centred);
  virtual void Pause() { ++m_pauseCounter; }
  virtual void Resume() { --m_pauseCounter; }

  // One frame tick at the performance counter's present reading.
  void Tick();
  // The tick at a given counter reading: the clock is injected so that tests
  // can drive it.
  void TickAt(std::int64_t counter, std::int64_t frequency);
  // Seconds from the given counter reading until a tick would run an update:
  // 0 when one is due now. The main loop sleeps that long instead of spinning,
  // which leaves every tick's steps as they are.
  double SecondsUntilNextStep(std::int64_t counter, std::int64_t frequency) const;

  bool IsPaused() const { return m_pauseCounter > 0; }
  // Null before SetFonts made one.
  CApplicationRootWindow* GetRootWindow() const { return m_rootWindow; }
  // Frees the root window and the windows in it. A game calls it first in
  // its destructor: the windows point into the game's state (its control
  // mappers, layers and parts), which goes before the application's own.
  void DeleteRootWindow();
  // The number of the next debug text line; its row is that times the debug
  // font's height.
  int NextDebugLine() { return m_debugLineCounter++; }
  CFont* GetDebugFont() const { return m_debugFont; }
  void PlayMusic(const char* name);
  void PlayMusicTrack(int index);
  void FadeToMusicTrack(float seconds, int index);
  void SetScreenBitDepth(int depth) { m_settingsBitDepth = depth; }
  // Plays "Movies/<name>.bik" centred on the screen until its end or a key;
  // a movie that cannot be opened shows the picture "Interface/<name>.bmp"
  // through the loading pictures instead.
  void PlayIntroMovie(const char* name, CIntroPictures* loadingPictures);
  CApplicationScreen* GetScreen() const { return m_screen; }
  CApplicationScores* GetHighScores() const { return m_highScores; }
  bool ShowsOverlaysInEditor() const { return m_editorOverlays; }

  int GetScreenBitDepthSetting() const { return m_settingsBitDepth; }
  unsigned GetUpdateCount() const { return m_updateCounter; }
  unsigned GetRenderCount() const { return m_renderCounter; }
  double GetGameClock() const { return m_gameClock; }
  float GetLeftover() const { return m_leftover; }
  bool IsActive() const { return m_active; }
  int GetMusicVolume() const { return m_musicVolume; }
  void SetMusicVolume(int volume) { m_musicVolume = volume; }
  bool IsMusicOn() const { return m_musicOn; }
  bool IsFading() const { return m_fading; }
  const std::string& GetPendingTrack() const { return m_pendingTrack; }
  CApplicationMusic* GetMusicPlayer() const { return m_musicPlayer; }
  // Takes ownership of the music player.
  void SetMusicPlayer(CApplicationMusic* player);

private:
  void StartUp(const SApplicationStartup& startup);
  void StartMusic(const char* startupTrack);
  // The intro movie's index, -1 when it cannot be opened.
  int OpenIntroMovie(const char* path);
  // Shows the due frames, pausing while the window is inactive, until the
  // movie's end or a key.
  void RunIntroMovie(CApplicationMovies& movies, int index);
  std::string TrackName(int index) const;
  void EndMusicFade();

  CApplicationScreen* m_screen = nullptr;
  CApplicationScores* m_highScores = nullptr;
  bool m_editorOverlays = false;
  bool m_startedUp = false;
  int m_debugLineCounter = 0;
  int m_settingsBitDepth = 16;
  int m_pauseCounter = 0;
  CFont* m_debugFont = nullptr;
  CApplicationRootWindow* m_rootWindow = nullptr;
  unsigned m_updateCounter = 0;
  unsigned m_renderCounter = 0;
  double m_gameClock = 0.0;
  double m_lastCounterReading = 0.0;
  float m_leftover = 0.0f;
  float m_minimumStep;
  float m_maximumStep;
  float m_maximumFrameTime;
  bool m_active = true;
  int m_musicVolume = -800;
  std::string m_pendingTrack;
  std::string m_nextTrack;
  bool m_fading = false;
  bool m_musicOn = false;
  bool m_switchAtFadeEnd = false;
  float m_fadeTime = 0.0f;
  float m_fadeElapsed = 0.0f;
  CApplicationMusic* m_musicPlayer = nullptr;
};

// The one application object; null before it is built and after it is gone.
CGameApplication* GetApplication();
// The text to the application's debug-message channel; nothing without an
// application. The text is passed as it stands, never used as a format.
void SendDebugMessage(const char* text);
