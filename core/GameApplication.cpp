/*
 * Carries a game from its ordered start-up through its frame ticks to teardown, with one
 * registered application object that the free functions and dialog hooks reach through a
 * file-level pointer. A tick turns elapsed counter time into one or more Update steps followed by
 * a single Render. Update advances the music fade and then calls UpdateMusic, which brings the
 * player into line with the wanted track, volume and on/off state and also pumps messages. The
 * play and fade methods just set that wanted state and call UpdateMusic, so tracks are started and
 * switched in one place.
 */
#include "core/GameApplication.h"

#include "core/ApplicationMovies.h"
#include "core/ApplicationMusic.h"
#include "core/ApplicationRootWindow.h"
#include "core/ApplicationScores.h"
#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/ApplicationWindowToolkit.h"
#include "core/ArchiveTree.h"
#include "core/ClassRegistry.h"
#include "core/ErrorReporting.h"
#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/IntroPictures.h"
#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "core/Paths.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "platform/PlatformClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Set by the constructors and cleared by the destructor of the object it still points to.
CGameApplication* g_application = nullptr;
// The index of the intro movie the player has open; -1 when none.
int g_introMovieIndex = -1;

// UpdateMusic treats a volume at or below this as silence, and a complete fade adds this whole
// amount to the music volume.
constexpr int kSilentVolume = -3333;
constexpr int kCentredPlacement = 6;
// The movie player's mode that shows a movie centred on the screen.
constexpr int kCentredOnScreen = 2;
constexpr int kHighScoreEntries = 10;

// The removal of an installation belongs to the platform's package manager:
// a "REMOVE" argument is answered and nothing is copied or started.
bool HasRemoveArgument(const char* commandLine)
{
  if (commandLine == nullptr) {
    return false;
  }
  const char* p = commandLine;
  while (*p != '\0') {
    while (*p == ' ' || *p == '\t') {
      ++p;
    }
    const char* start = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') {
      ++p;
    }
    // The word must match whole and in capitals: in "-w REMOVE" the first word has length 2 and is
    // passed over, the second has length 6 and matches, while "REMOVED" has length 7 and does not.
    if (p - start == 6 && std::strncmp(start, "REMOVE", 6) == 0) {
      return true;
    }
  }
  return false;
}

// The dialog hooks are plain function pointers without an object, so they look up the application
// and its screen at the time of the call and do nothing when either is gone.
void BeginScreenDialog()
{
  if (g_application != nullptr && g_application->GetScreen() != nullptr) {
    g_application->GetScreen()->BeginSystemDialog();
  }
}

void PresentApplicationScreen()
{
  if (g_application != nullptr && g_application->GetScreen() != nullptr) {
    g_application->GetScreen()->PresentScreen();
  }
}

void EndScreenDialog()
{
  if (g_application != nullptr && g_application->GetScreen() != nullptr) {
    g_application->GetScreen()->EndSystemDialog();
  }
}
} // namespace

CGameApplication* GetApplication()
{
  return g_application;
}

void SendDebugMessage(const char* text)
{
  if (g_application != nullptr && text != nullptr) {
    g_application->DebugMessage(text);
  }
}

// Leaves m_startedUp false, so the destructor neither unmounts archives nor shuts down the sound
// that this constructor never set up.
CGameApplication::CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime)
    : m_minimumStep(minimumStep), m_maximumStep(maximumStep), m_maximumFrameTime(maximumFrameTime)
{
  g_application = this;
}

CGameApplication::CGameApplication(float minimumStep, float maximumStep, float maximumFrameTime,
                                   const SApplicationStartup& startup)
    : m_settingsBitDepth(0), m_minimumStep(minimumStep), m_maximumStep(maximumStep),
      m_maximumFrameTime(maximumFrameTime)
{
  StartUp(startup);
}

// Runs inside the constructor, so the virtual calls made from here, CreateScreenFrame and
// UpdateMusic, reach this class's own versions even when a derived game is being built.
void CGameApplication::StartUp(const SApplicationStartup& startup)
{
  CClassRegistry::Get().Sort();
  if (HasRemoveArgument(GetCommandLine())) {
    ShowMessageBox("Remove", "Removing the game is not supported here: remove it with the system's package manager.");
    std::exit(0);
  }
  g_application = this;
  m_startedUp = true;
  BeginLogSection("Game Startup");
  GetMouseState().HideCursor();
  ChooseSettingsFile(startup.applicationName);
  m_screen = CreateScreenFrame();
  if (m_screen != nullptr) {
    m_screen->ApplyScreenSettings();
  }
  // Installed once m_screen is set, since the hooks work through GetScreen.
  SetSystemDialogHooks(SSystemDialogHooks{&BeginScreenDialog, &EndScreenDialog});
  GetMouseState().HideCursor();
  MountArchives("Data", false, false);
  CApplicationSound& sound = GetApplicationSound();
  sound.Init();
  sound.SetDistanceFactor(1.0f);
  sound.SetRolloffFactor(5.0f);
  sound.ApplySoundSettings();
  // The player has to be in place before StartMusic further down, which does nothing without one.
  SetMusicPlayer(sound.CreateMusicPlayer("Music/"));
  for (int i = 0; i < startup.introMovieCount && startup.introMovieNames != nullptr; ++i) {
    PlayIntroMovie(startup.introMovieNames[i], startup.loadingPictures);
  }
  StartMusic(startup.startupTrack);
  InitMathTables();
  LocalizedTextTable().Load("Local.txt");
  m_highScores = CreateApplicationScores("HighScores.data", kHighScoreEntries);
  if (m_highScores != nullptr) {
    m_highScores->Load();
  }
  m_debugLineCounter = 0;
  m_updateCounter = 0;
  m_renderCounter = 0;
  // A missing setting counts as 1, so the overlays show unless the settings file turns them off
  // with 0.
  m_editorOverlays = ReadSettingInt(GetSettingsFileName(), "Options", "Show Overlays In Editor", 1) != 0;
  EndLogSection();
}

// Unlike PlayMusic, an unknown track name changes nothing here: the music state is touched only
// after FindTrack has found the name.
void CGameApplication::StartMusic(const char* startupTrack)
{
  if (startupTrack == nullptr || m_musicPlayer == nullptr || m_musicPlayer->FindTrack(startupTrack) < 0) {
    return;
  }
  m_pendingTrack = startupTrack;
  m_fadeTime = 0.0f;
  m_fadeElapsed = 0.0f;
  m_fading = false;
  m_switchAtFadeEnd = false;
  m_musicOn = true;
  UpdateMusic();
}

void CGameApplication::PlayIntroMovie(const char* name, CIntroPictures* loadingPictures)
{
  if (name == nullptr) {
    return;
  }
  char path[kMaxPathLength + 1];
  // snprintf returns the length the full text needs, so a result of at least the buffer size means
  // the path was cut. Such a name is dropped without trying the picture either.
  if (std::snprintf(path, sizeof(path), "Movies/%s.bik", name) >= static_cast<int>(sizeof(path))) {
    return;
  }
  // Kept at file level while the movie runs, so that the destructor can close it if the
  // application goes away before Close is reached below. An index of 0 or more also means
  // GetApplicationMovies gave an object, which is why it is not tested again.
  g_introMovieIndex = OpenIntroMovie(path);
  if (g_introMovieIndex >= 0) {
    RunIntroMovie(*GetApplicationMovies(), g_introMovieIndex);
    GetApplicationMovies()->Close(g_introMovieIndex);
    g_introMovieIndex = -1;
    return;
  }
  if (loadingPictures != nullptr) {
    char picture[kMaxPathLength + 1];
    if (std::snprintf(picture, sizeof(picture), "Interface/%s.bmp", name) < static_cast<int>(sizeof(picture))) {
      loadingPictures->ShowPicture(picture);
    }
  }
}

int CGameApplication::OpenIntroMovie(const char* path)
{
  CApplicationMovies* movies = GetApplicationMovies();
  if (movies == nullptr) {
    return -1;
  }
  const int width = m_screen != nullptr ? m_screen->GetScreenWidth() : 0;
  const int height = m_screen != nullptr ? m_screen->GetScreenHeight() : 0;
  movies->SetScreen(width, height, &PresentApplicationScreen);
  const int index = movies->Open(path, kCentredOnScreen, 0);
  // The buffers are cleared only after a successful open; a failed one leaves the picture on the
  // screen as it was.
  if (index >= 0 && m_screen != nullptr) {
    m_screen->ClearAllScreenBuffers();
  }
  return index;
}

// m_active can change while PumpMessages runs, so each pass compares it with the last value seen
// and calls Pause once per change. While inactive, no frame is shown and no key is taken, so a key
// cannot end the movie then.
void CGameApplication::RunIntroMovie(CApplicationMovies& movies, int index)
{
  bool wasActive = m_active;
  while (!movies.IsDone(index)) {
    if (m_active != wasActive) {
      wasActive = m_active;
      movies.Pause(index, !m_active);
    }
    bool shown = false;
    if (m_active) {
      if (movies.IsFrameDue(index)) {
        movies.ShowFrame(index);
        shown = true;
      }
      if (GetKeyboardState().TakeNextPressed() != 0) {
        GetKeyboardState().Clear(false);
        break;
      }
    }
    PumpMessages();
    if (!shown) {
      // Nothing was due: give the processor away instead of spinning until the next frame.
      PlatformSleepOrStep(1);
    }
  }
}

// The order matters: windows, music player and scores go while the screen and the sound device
// still exist, and g_application stays set until the end so that code run by these deletions can
// still find the application.
CGameApplication::~CGameApplication()
{
  if (g_introMovieIndex >= 0 && GetApplicationMovies() != nullptr) {
    GetApplicationMovies()->Close(g_introMovieIndex);
  }
  g_introMovieIndex = -1;
  if (m_startedUp) {
    UnmountArchives();
  }
  DeleteRootWindow();
  delete m_musicPlayer;
  m_musicPlayer = nullptr;
  delete m_highScores;
  m_highScores = nullptr;
  // The hooks reach the screen through g_application, so they are removed first; otherwise a
  // dialog raised during the deletion would call into a half-destroyed screen.
  if (m_screen != nullptr) {
    SetSystemDialogHooks(SSystemDialogHooks{});
  }
  delete m_screen;
  m_screen = nullptr;
  if (m_startedUp) {
    GetApplicationSound().Shutdown();
  }
  // A second application built later may have replaced this one, and its registration must
  // survive.
  if (g_application == this) {
    g_application = nullptr;
  }
}

void CGameApplication::Preload(CLoadingPictures* /*loadingPictures*/)
{
  LoadGamePaletteForPreload();
  GetApplicationSound().LoadGameSoundBank();
}

void CGameApplication::DeleteRootWindow()
{
  // The pointer is cleared so that a second call does nothing: a game calls this in its own
  // destructor and the base destructor calls it again.
  delete m_rootWindow;
  m_rootWindow = nullptr;
}

// The player passed in must be a new one or null, not the one already held, because the held one
// is deleted first.
void CGameApplication::SetMusicPlayer(CApplicationMusic* player)
{
  delete m_musicPlayer;
  m_musicPlayer = player;
}

void CGameApplication::SetFonts(CFrameInterface* interfaceFrame, CFont* font, CFont* debugFont)
{
  GetApplicationWindowToolkit().SetDefaultFont(font);
  m_debugFont = debugFont != nullptr ? debugFont : font;
  if (interfaceFrame != nullptr) {
    // The old root goes first: a root window takes over the mouse cursor and
    // the keyboard when made and gives them back when deleted, so the new one
    // must not be made while the old one still holds them.
    delete m_rootWindow;
    // Cleared before the call so that GetRootWindow gives null, not the deleted window, while the
    // new one is being made.
    m_rootWindow = nullptr;
    m_rootWindow = CreateRootWindow(interfaceFrame, font);
  }
}

void CGameApplication::DrawInterface()
{
  if (m_rootWindow != nullptr) {
    m_rootWindow->DrawWindows();
  }
}

void CGameApplication::DrawInterfaceInto(CFrameInterface& target)
{
  if (m_rootWindow != nullptr) {
    m_rootWindow->DrawWindowsInto(target);
  }
}

CApplicationScreen* CGameApplication::CreateScreenFrame()
{
  return CreateApplicationScreen();
}

CApplicationRootWindow* CGameApplication::CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font)
{
  return GetApplicationWindowToolkit().CreateRootWindow(interfaceFrame, font);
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
  // The leftover is time already measured but too short for a step; it is added back because
  // m_lastCounterReading moves on at every tick. The first tick measures from reading 0, and the
  // cap below cuts a long span down.
  float elapsed = static_cast<float>((now - m_lastCounterReading) / static_cast<double>(frequency) + m_leftover);
  if (elapsed > m_maximumFrameTime) {
    elapsed = m_maximumFrameTime; // a stall is not made up for
  }
  m_lastCounterReading = now;
  if (elapsed < m_minimumStep) {
    m_leftover = elapsed;
    return;
  }
  // With steps from 0.01 to 0.05, an elapsed 0.105 gives two updates of 0.05 and leaves about
  // 0.005, which is below the minimum and waits in m_leftover. An elapsed 0.12 gives 0.05, 0.05
  // and about 0.02, leaving 0. The minimum step must be above 0, or an elapsed of 0 would keep the
  // loop going.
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

double CGameApplication::SecondsUntilNextStep(std::int64_t counter, std::int64_t frequency) const
{
  if (frequency <= 0) {
    return 0.0;
  }
  const double elapsed = (static_cast<double>(counter) - m_lastCounterReading) / static_cast<double>(frequency);
  // With a minimum step of 0.02, a leftover of 0.005 and 0.01 since the last tick, 0.005 seconds
  // remain.
  const double remaining = static_cast<double>(m_minimumStep) - m_leftover - elapsed;
  return remaining > 0.0 ? remaining : 0.0;
}

void CGameApplication::Update(float seconds)
{
  ++m_updateCounter;
  GetApplicationSound().NextUpdate();
  // The fade is advanced before the music update, so a finished fade starts its next track in this
  // same step.
  if (m_fading) {
    m_fadeElapsed += seconds;
    if (m_fadeElapsed >= m_fadeTime) {
      EndMusicFade();
      UpdateMusic();
    }
  }
  UpdateMusic();
  if (m_screen != nullptr) {
    m_screen->UpdateScreenFade(seconds);
  }
  if (m_rootWindow != nullptr) {
    m_rootWindow->UpdateWindows(seconds);
  }
}

// Closes the fade and, when a switch was asked for, hands m_nextTrack to m_pendingTrack for
// UpdateMusic to play at the full volume. A fade without a switch ends with the music off.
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
  // Debug lines of the next frame start again at row 0.
  m_debugLineCounter = 0;
  // Between two steps that changed nothing on screen the frame is not
  // presented again; a window that must be drawn again presents by itself.
  if (m_screen != nullptr) {
    m_screen->PresentScreenIfChanged();
  }
}

void CGameApplication::RenderUnchanged()
{
  ++m_renderCounter;
  m_debugLineCounter = 0;
  if (m_screen != nullptr) {
    m_screen->PresentScreenIfPending();
  }
}

void CGameApplication::UpdateMusic()
{
  if (m_musicPlayer != nullptr) {
    m_musicPlayer->Pump();
    int volume = m_musicVolume;
    // A fade time of 0 means no fade and must not be divided by. With a volume of -800, halfway
    // through a fade the added part is -1666.5, rounded to -1667, giving -2467. Silence is reached
    // at about 76 percent of the fade, before its time is up.
    if (m_fadeTime != 0.0f) {
      volume += static_cast<int>(std::lround(m_fadeElapsed / m_fadeTime * static_cast<float>(kSilentVolume)));
    }
    if (m_musicOn && volume > kSilentVolume) {
      if (!m_musicPlayer->IsPlaying()) {
        m_musicPlayer->SetVolume(volume);
        m_musicPlayer->PlayTrack(m_pendingTrack.empty() ? nullptr : m_pendingTrack.c_str());
        m_pendingTrack.clear();
        // If the track did not start, lowering the stored volume keeps later calls out of this
        // branch; otherwise every update step would try to start it again.
        if (!m_musicPlayer->IsPlaying()) {
          m_musicVolume = kSilentVolume; // silent until the volume is set again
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
  // Messages are pumped even without a music player, so this call also keeps the window responsive
  // during updates.
  PumpMessages();
}

// Sets the unfaded volume first; during a fade the UpdateMusic call puts the lowered one back at
// once.
void CGameApplication::ApplyMusicVolume()
{
  if (m_musicPlayer != nullptr) {
    m_musicPlayer->SetVolume(m_musicVolume);
  }
  UpdateMusic();
}

// m_active starts as true, so a first Activate(true) changes nothing and returns false.
bool CGameApplication::Activate(bool active)
{
  if (active == m_active) {
    return false;
  }
  GetKeyboardState().Clear(true);
  CApplicationSound& sound = GetApplicationSound();
  if (active) {
    // Saved before the game's own volume is applied, so that deactivation has the earlier value to
    // restore.
    sound.SavePrimaryVolume();
    sound.ApplyMasterVolume();
    GetMouseState().ReleaseSystemCursor();
  } else {
    sound.RestorePrimaryVolume();
    GetMouseState().ForceSystemCursor();
  }
  m_active = active;
  return true;
}

// Without a root window nothing is opened and the window is left as it was.
void CGameApplication::SetTopWindow(CJWindow* window, bool centred)
{
  if (m_rootWindow != nullptr) {
    m_rootWindow->OpenTopWindow(window, centred ? kCentredPlacement : 0);
  }
}

std::string CGameApplication::TrackName(int index) const
{
  return m_musicPlayer != nullptr ? m_musicPlayer->GetTrackName(index) : std::string();
}

// Cancels a running fade together with its track switch. An empty or null name does not replace a
// track that is already playing, because UpdateMusic switches only for a non-empty m_pendingTrack.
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

// The name is looked up now but waits in m_nextTrack, so the present track keeps playing while it
// fades. With 0 seconds the switch happens in the next Update.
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
