#pragma once
// The game flow, as one role of the game object: the chain of screens and
// maps a campaign or a network game runs through (cutscene, briefing, team
// selection, play, debriefing, the next mission), the start of a mission's
// play, a new game's state and the end of a session. The screens never open
// each other; each asks for a flow code, and the game performs the step at
// the start of the next update with the asking window as the one to replace.
// It is the side the main menu, the mission screens and the start netgame
// screen reach (CGameHooks: CMainMenuGame, CMissionFlow, CNetGameStarter).
// COrvane owns it and keeps the flow's virtual AdvanceGameFlow, which tests
// replace and through which the flow's own steps go on.

#include "frontend/hooks/MainMenuGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/NetGameStarter.h"

#include <memory>
#include <string>
#include <vector>

class CJWindow;
class CMissionDescription;
class CObjectivesList;
class COrvane;
class IGameFlowScreens;
struct SDiscoveredSession;

class COrvaneGameFlow : public CMainMenuGame, public CMissionFlow, public CNetGameStarter
{
public:
  // The flow codes the screens ask for.
  enum EGameFlowCode {
    FlowNewGame = 0,
    FlowTeamSelection = 2,
    FlowStartPlay = 3,
    FlowMissionOver = 4,
    FlowAfterDebriefing = 5,
    FlowNetGameStart = 6,
    FlowNetLobby = 7,
    FlowNetMissionStart = 8,
    FlowCutscene = 9,
    FlowBriefing = 10,
    FlowRestartMap = 11,
  };

  explicit COrvaneGameFlow(COrvane& game);
  COrvaneGameFlow(const COrvaneGameFlow&) = delete;
  COrvaneGameFlow& operator=(const COrvaneGameFlow&) = delete;
  ~COrvaneGameFlow() override;

  // One step of the mission chain at once, the window being the one that
  // asked (and that the next screen replaces). Codes it does not know do
  // nothing.
  void Advance(CJWindow* window, int code);
  // Without a listed session hosts a new network game named sessionName,
  // else joins the listed one; on success the flow runs its network start
  // (code 6) at once with the window. False when either fails or the game's
  // session is no network back end.
  bool HostOrJoinNetGame(CJWindow* window, const SDiscoveredSession* session, const char* playerName,
                         const char* sessionName) override;
  // A network session set up from the settings, unless the game has one;
  // an idle one takes the settings as they are now.
  void PrepareNetworkSession() override;
  // Starts play of the current mission: the team, the initial team and the
  // start-mission message to every player. A network client only empties
  // its "Current Team Member" list and waits for the host's message.
  void StartMissionPlay();
  // The live state's players made again from the player table, in its order.
  void MatchNetPlayersToTable();
  // Every property of the live state reset, a new game's roster, clock 0,
  // every player record's network id in "Net Player Info"; playing.
  void SetupNewGame();
  // Closes the window that started play and the open interface windows,
  // fades in and starts the map with the pending team; on the host the
  // mission's objectives and the map's camera script follow.
  void BeginNewGame(const char* mapName, const char* spawnName);
  // Back to no game: the world cleared, selections emptied, the session
  // closed, the team deleted and emptied, the player table down to record 0.
  void EndGameSession(bool unloadModels) override;
  // The main menu's new game: SetupNewGame, then the squad made from the
  // start team of the mission the game begins with.
  void SetupNewGameWithStartTeam() override;
  // The main menu's reset of the first-hit help (held by the options).
  void SetShowPauseWhenHitHelp(bool show) override;

  // The mission screens' side: the step is served at the start of the next
  // update (COrvaneRequests).
  void RequestGameFlow(CJWindow* window, int step) override;
  // The mission number of a description of the mission table (the number
  // of its entry's first folder); 0 for one the table does not hold.
  int GetMissionNumber(const CMissionDescription* description) const override;
  // The host's own mission clock; on a client the time the host sent last.
  float GetDisplayedMissionTime() override;
  CObjectivesList* GetPlayerObjectives() override;
  // The team selection's team, handed on to the game's team.
  void ResetTeamAndRespawn(const std::vector<int>& rosterIndices) override;

  // What the flow shows (the game's own unless replaced).
  void SetScreens(std::unique_ptr<IGameFlowScreens> screens);
  IGameFlowScreens& GetScreens();
  // The window that asked for play, closed when the map starts.
  CJWindow* GetPlayStartWindow() const { return m_playStartWindow; }

private:
  void AdvanceToNextMissionTail(CJWindow* window, int code);
  void ShowCutscene(CJWindow* window);
  void ShowBriefingStep(CJWindow* window);
  void ShowTeamSelectionStep(CJWindow* window);
  void StartPlayStep(CJWindow* window);
  void EndMission(CJWindow* window);
  void AfterDebriefing(CJWindow* window);
  void MarkTemporaryItems(bool discovered);
  void FadeMusicTo(int track, float seconds);
  // The members of the pending team that the roster holds.
  std::vector<int> ChooseStartTeam() const;
  std::string GetMissionMapPath() const;

  COrvane& m_game;
  std::unique_ptr<IGameFlowScreens> m_screens;
  CJWindow* m_playStartWindow = nullptr;
};
