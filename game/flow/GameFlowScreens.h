#pragma once
// IGameFlowScreens: what the game flow shows between maps: the mission
// screens, the main menu and the network lobby that take the asking
// window's place, the movies, the screen fades and the music. The game
// object owns one (CGameFlowScreens by default); tests give it a recorder.

class CJFrameWindow;
class CJWindow;
class COrvane;

class IGameFlowScreens
{
public:
  virtual ~IGameFlowScreens() = default;

  // Each replaces the window (which may be null).
  virtual void ShowBriefing(CJWindow* window) = 0;
  virtual void ShowTeamSelection(CJWindow* window) = 0;
  virtual void ShowMainMenu(CJWindow* window, bool showCredits) = 0;
  virtual void ShowNetLobby(CJWindow* window) = 0;
  // The window is told to close; the debriefing opens as a modal top-level
  // window.
  virtual void ShowDebriefing(CJWindow* window) = 0;
  virtual void CloseWindow(CJWindow* window) = 0;
  // The movie's file name without folder and extension; returns at its end.
  virtual void PlayMovie(const char* name) = 0;
  // A fade of the screen from (in) or to black, advanced to its end at once.
  virtual void FadeScreen(bool in, float seconds) = 0;
  // The music fades to the mission music choice (0 none, i + 1 the music
  // player's track i); its name becomes the current track name.
  virtual void FadeMusic(float seconds, int track) = 0;
};

// The game's own: the main menu through the game object, the mission
// screens and the network lobby in the asking window's place (or in front of
// the root window's others when it has no place to give), the debriefing as a
// modal window of its own, movies, fades and music through the application.
class CGameFlowScreens : public IGameFlowScreens
{
public:
  explicit CGameFlowScreens(COrvane& game) : m_game(game) {}

  void ShowBriefing(CJWindow* window) override;
  void ShowTeamSelection(CJWindow* window) override;
  void ShowMainMenu(CJWindow* window, bool showCredits) override;
  void ShowNetLobby(CJWindow* window) override;
  void ShowDebriefing(CJWindow* window) override;
  void CloseWindow(CJWindow* window) override;
  void PlayMovie(const char* name) override;
  void FadeScreen(bool in, float seconds) override;
  void FadeMusic(float seconds, int track) override;

private:
  COrvane& m_game;
};
