#pragma once
// CBriefingScreen: the briefing before a mission (menu id 2). It plays the
// mission's briefing movie and types out the briefing script's lines beside
// the speakers' portraits with their voice-overs; a line tied to a movie
// frame comes when the movie reaches it. After the script it presents the
// items the team receives, one by one (not in network games). "End
// Briefing" makes the player ready; the host ends the briefing for every
// player at once, when all are ready.

#include "frontend/screens/BackgroundScreen.h"
#include "frontend/screens/OpenScreens.h"
#include "platform/KeyCodes.h"
#include "ui/IncrementalRedraw.h"

#include <cstdint>
#include <string>
#include <vector>

class CBriefingMovieWindow;
class CBriefingScript;
class CBriefingTextPane;
class CBriefingTextWindow;
class CConfirmDialog;
class CJMenuButton;
class CLayerGame;
class CMissionDescription;
class CNetPlayerStatusWindow;
class COrvaneBriefingMenu;
class COrvaneSaveData;

class CBriefingScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 2;
  enum EPhase { PhaseScriptLines = 0, PhaseNewItems = 1, PhaseFinished = 2 };
  // What the fade-out leads to.
  enum EExitChoice { ExitToTeamSelection = 0, ExitToMainMenu = 1 };
  static constexpr int kTeamSelectionStep = 2;
  static constexpr int kSpaceKey = KeyCharacter::Space;

  // Black at once, the game's controls locked while it exists, then a fade
  // in; the game is the one running now (GetLayerGame).
  explicit CBriefingScreen(CJWindow* parent);
  ~CBriefingScreen() override;
  // Closed, the screen is no longer its game's open one and unlocks the
  // controls: the window itself is deleted later, maybe after the game.
  void Destroy() override;

  // The open briefing of the game; null when it has none.
  static CBriefingScreen* FindOpen(const CLayerGame* game);

  void Update(float seconds) override;
  // Into a frame that holds the last frame's picture, only what changed is
  // drawn again (IncrementalRedraw.h): the movie and the line being typed
  // out. The whole picture while a window lies in front of the screen or
  // while the toolkit's tracking is off.
  void Draw(CFrameInterface* target) override;
  bool KeyDown(int code) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  // The index in the new-item list of the next item to present after the
  // one shown: a game item with a discovery text that the live game state
  // has not marked discovered; -1 when none.
  int FindNextNewItem() const;
  void SetEndFlag() { m_endFlag = true; }

  int GetPhase() const { return m_phase; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetHelpText() const { return m_helpText; }
  bool IsLocallyReady() const { return m_localReady; }
  // The end or a quit started the fade to black.
  bool IsFadingOut() const { return m_fadingOut; }
  int GetShownItem() const { return m_shownItem; }
  const std::vector<std::uint32_t>& GetNewItems() const { return m_newItems; }
  CBriefingTextPane* GetTextPane() const { return m_textPane; }
  CBriefingMovieWindow* GetMovieWindow() const { return m_movieWindow; }
  CNetPlayerStatusWindow* GetStatusWindow() const { return m_statusWindow; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetContinueButton() const { return m_continueButton; }
  CJMenuButton* GetEndBriefingButton() const { return m_endBriefingButton; }
  CJMenuButton* GetReplayButton() const { return m_replayButton; }
  // The open quit question; null when none is open.
  CConfirmDialog* GetQuitQuestion() const { return m_quitQuestion; }

private:
  void AddButtons(COrvaneBriefingMenu* layout);
  void AddScriptWindows(COrvaneBriefingMenu* layout, CMissionDescription* mission);
  COrvaneSaveData* GetLiveState() const;
  CMissionDescription* GetMission() const;
  CBriefingScript* GetScript() const;
  bool IsNetworkGame() const;
  void EndEveryoneWhenReady();
  void FollowMovie();
  void UpdateHelpText();
  bool IsMoreToCome() const;
  void Advance();
  void ShowNextItem();
  void ShowScriptLine();
  void StartMovie();
  void Replay();
  void EndBriefing();
  void AskToQuit();
  void StartFadeOut(int exitChoice);
  void MakeDefault(CJMenuButton* button);
  void PlayAdvanceSound() const;
  bool IsFrontmost() const;
  void DrawWhole(CFrameInterface* target);

  static TOpenScreens<CBriefingScreen> s_open;

  CLayerGame* m_game;
  TOpenScreenHold<CBriefingScreen> m_hold;
  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_continueButton = nullptr;
  CJMenuButton* m_endBriefingButton = nullptr;
  CJMenuButton* m_replayButton = nullptr;
  CNetPlayerStatusWindow* m_statusWindow = nullptr;
  CBriefingTextWindow* m_textWindow = nullptr;
  CBriefingTextPane* m_textPane = nullptr;
  CBriefingMovieWindow* m_movieWindow = nullptr;
  CConfirmDialog* m_quitQuestion = nullptr;
  std::string m_title;
  std::string m_helpText;
  int m_phase = PhaseScriptLines;
  bool m_advanceRequest = false;
  std::vector<std::uint32_t> m_newItems;
  int m_shownItem = -1;
  bool m_endFlag = false;
  bool m_localReady = false;
  int m_exitChoice = ExitToTeamSelection;
  bool m_fadingOut = false;
  CIncrementalRedraw m_redraw;
};

// Builds the briefing screen; the mission flow opens it in place of the
// current screen.
CBriefingScreen* BuildBriefingScreen(CJWindow* parent);
